// Requests from a later start to the running copy: what reaches the handler and what the
// caller hears back; callers of another user, malformed, oversized and silent requests; a
// channel left by a copy that crashed, one that was closed, one in a folder with a long path;
// a copy that does not accept, and one that answers after its caller gave up.

#include "InstanceChannel.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zelk::platform;
using zelk::test::TempDir;
using Delivery = InstanceChannel::Delivery;
using Answer = InstanceChannel::Answer;

namespace {

constexpr int kAnswerTimeoutMs = 5000;

// Runs the event loop until ready() holds or the time is up.
template <typename Ready>
bool spinUntil(Ready ready, int timeoutMs = kAnswerTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Send blocks for the answer, so it runs beside the event loop that serves it.
Delivery sendServed(const std::string& path, const std::string& request) {
    auto delivery = std::async(
        std::launch::async, [&] { return InstanceChannel::Send(path, request, kAnswerTimeoutMs); });
    spinUntil(
        [&] { return delivery.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return delivery.get();
}

// A caller that writes raw bytes; -1 when it cannot connect.
int connectRaw(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (::connect(fd, static_cast<sockaddr*>(static_cast<void*>(&address)), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the running copy said to a raw caller before it closed the connection; fails the test
// when it keeps the connection open longer than the timeout.
std::string answerTo(int fd) {
    std::string answer;
    bool closed = false;
    const bool ended = spinUntil([&] {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 0) <= 0)
            return false;
        char buffer[64];
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count <= 0)
            closed = true;
        else
            answer.append(buffer, static_cast<std::size_t>(count));
        return closed;
    });
    EXPECT_TRUE(ended) << "the running copy kept a caller waiting";
    ::close(fd);
    return answer;
}

// Runs the event loop for a while, as a copy that goes on after it answered.
void spinFor(int milliseconds) {
    spinUntil([] { return false; }, milliseconds);
}

class InstanceChannelTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.file("zelktask-test.socket"); }
    InstanceChannel::Handler recording(Answer known = Answer::Accepted) {
        return {
            .answer =
                [this, known](const std::string& request) {
                    heard_.push_back(request);
                    return request == "editor" || request == "exit" ? known : Answer::Unknown;
                },
            .carryOut = [this](const std::string& request) { done_.push_back(request); },
        };
    }

    TempDir folder_;
    std::vector<std::string> heard_;
    std::vector<std::string> done_;
};

TEST_F(InstanceChannelTest, KnownRequestsAreTakenAndOthersRefused) {
    InstanceChannel channel(path(), recording());
    ASSERT_TRUE(channel.Listen());
    EXPECT_EQ(sendServed(path(), "editor"), Delivery::Delivered);
    EXPECT_EQ(sendServed(path(), "exit"), Delivery::Delivered);
    EXPECT_EQ(sendServed(path(), "unheard-of"), Delivery::Refused);
    EXPECT_EQ(heard_, (std::vector<std::string>{"editor", "exit", "unheard-of"}));
    EXPECT_TRUE(spinUntil([this] { return done_.size() == 2; }));
    EXPECT_EQ(done_, (std::vector<std::string>{"editor", "exit"}));
}

TEST_F(InstanceChannelTest, ACopyOnItsWayOutTakesNothing) {
    InstanceChannel channel(path(), recording(Answer::Exiting));
    ASSERT_TRUE(channel.Listen());
    EXPECT_EQ(sendServed(path(), "editor"), Delivery::Exiting);
    spinFor(200);
    EXPECT_EQ(heard_, std::vector<std::string>{"editor"});
    EXPECT_TRUE(done_.empty());

    channel.Close();
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(InstanceChannel::Send(path(), "editor", kAnswerTimeoutMs), Delivery::NoListener);
}

// A copy that was stopped (SIGSTOP, a debugger) answers nobody until it goes on: its callers
// give up, and what they asked is not carried out when it wakes.
TEST_F(InstanceChannelTest, ARequestWhoseCallerGaveUpIsNotCarriedOut) {
    InstanceChannel channel(path(), recording());
    ASSERT_TRUE(channel.Listen());
    // Nothing serves the channel while the caller waits: its event loop does not run.
    EXPECT_EQ(InstanceChannel::Send(path(), "exit", 300), Delivery::Unavailable);
    EXPECT_TRUE(heard_.empty());

    // The copy goes on: it reads and answers the request, but the caller is gone.
    EXPECT_TRUE(spinUntil([this] { return !heard_.empty(); }));
    spinFor(InstanceChannel::kRequestTimeoutMs + 500);
    EXPECT_EQ(heard_, std::vector<std::string>{"exit"});
    EXPECT_TRUE(done_.empty()) << "carried out after its caller had given up";
}

// A copy that does not accept at all: its queue of callers fills up, and a caller must still
// give up when its time is up rather than wait for as long as the copy does.
TEST_F(InstanceChannelTest, ACopyThatAcceptsNobodyHoldsUpNoCaller) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path().data(), path().size());
    const auto* name = static_cast<const sockaddr*>(static_cast<const void*>(&address));
    ASSERT_EQ(::bind(listener, name, sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> queued;
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::connect(fd, name, sizeof(address)) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    ASSERT_FALSE(queued.empty());

    auto delivery = std::async(std::launch::async,
                               [this] { return InstanceChannel::Send(path(), "toggle", 1000); });
    const bool ended = delivery.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // Closing the listener frees a caller that still waits, so the test ends either way.
    ::close(listener);
    for (const int fd : queued)
        ::close(fd);
    ASSERT_TRUE(ended) << "the caller waited for a copy that accepts nobody";
    EXPECT_EQ(delivery.get(), Delivery::Unavailable);
}

TEST_F(InstanceChannelTest, ACallerOfAnotherUserIsNotHeard) {
    std::vector<long long> asked;
    InstanceChannel channel(path(), recording(), [&asked](long long peerUser) {
        asked.push_back(peerUser);
        return false;
    });
    ASSERT_TRUE(channel.Listen());
    EXPECT_EQ(sendServed(path(), "editor"), Delivery::Refused);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(asked, std::vector<long long>{static_cast<long long>(::getuid())});
}

TEST_F(InstanceChannelTest, MalformedOversizedAndSilentCallersChangeNothing) {
    InstanceChannel channel(path(), recording());
    ASSERT_TRUE(channel.Listen());

    const std::string oversized(100000, 'e');
    const std::string malformed[] = {
        std::string("edi\0tor\n", 8), "EDITOR\n", "editor\nexit\n", "editor", "\n", oversized,
    };
    for (const std::string& bytes : malformed) {
        const int fd = connectRaw(path());
        ASSERT_NE(fd, -1);
        // The oversized request fills the socket buffer; whatever is not taken is dropped.
        [[maybe_unused]] const ssize_t sent =
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(fd, SHUT_WR);
        EXPECT_NE(answerTo(fd), "ok\n") << bytes.substr(0, 20);
    }
    EXPECT_TRUE(heard_.empty());

    // A caller that says nothing holds up nobody, and is let go after the time for a request.
    const int silent = connectRaw(path());
    ASSERT_NE(silent, -1);
    EXPECT_EQ(sendServed(path(), "editor"), Delivery::Delivered);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(answerTo(silent), "");
    EXPECT_GE(waited.elapsed(), InstanceChannel::kRequestTimeoutMs - 1000);
    EXPECT_EQ(heard_, std::vector<std::string>{"editor"});
}

TEST_F(InstanceChannelTest, AChannelLeftByACopyThatCrashedIsReplaced) {
    EXPECT_EQ(InstanceChannel::Send(path(), "editor", kAnswerTimeoutMs), Delivery::NoListener);
    {
        // Bound and never closed properly, as after kill -9: the path stays behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path().data(), path().size());
        ASSERT_EQ(::bind(fd, static_cast<sockaddr*>(static_cast<void*>(&address)), sizeof(address)),
                  0);
        ::close(fd);
    }
    EXPECT_EQ(InstanceChannel::Send(path(), "editor", kAnswerTimeoutMs), Delivery::NoListener);
    {
        InstanceChannel channel(path(), recording());
        ASSERT_TRUE(channel.Listen());
        EXPECT_EQ(sendServed(path(), "editor"), Delivery::Delivered);
    }
    // A copy that ends takes its channel with it.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

// A socket address holds about a hundred bytes; a home folder can have a longer path.
TEST_F(InstanceChannelTest, AFolderWithALongPathHasAChannelAllTheSame) {
    std::filesystem::path folder = folder_.path();
    while (folder.string().size() < 150)
        folder /= std::string(40, 'x');
    std::filesystem::create_directories(folder);
    const std::string longPath = ChannelPath(folder.string(), "zelktask-0123456789abcdef");
    ASSERT_GT(longPath.size(), sizeof(sockaddr_un{}.sun_path));
    {
        InstanceChannel channel(longPath, recording());
        ASSERT_TRUE(channel.Listen());
        EXPECT_EQ(sendServed(longPath, "editor"), Delivery::Delivered);
        EXPECT_TRUE(spinUntil([this] { return done_.size() == 1; }));
    }
    EXPECT_FALSE(std::filesystem::exists(longPath));

    // No folder, no channel; and no folder at all where no lock folder could be made.
    const std::string missing = ChannelPath((folder / "missing").string(), "zelktask-x");
    InstanceChannel channel(missing, recording());
    EXPECT_FALSE(channel.Listen());
    EXPECT_EQ(InstanceChannel::Send(missing, "editor", kAnswerTimeoutMs), Delivery::NoListener);
    EXPECT_EQ(ChannelPath("", "zelktask-x"), "");
}

} // namespace
