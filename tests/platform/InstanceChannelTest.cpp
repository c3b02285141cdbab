// Requests from a later start to the running copy: what reaches the handler and what the
// caller hears back; callers of another user, malformed, oversized and silent requests; a
// channel left by a copy that crashed.

#include "InstanceChannel.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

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

class InstanceChannelTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.file("zelktask-test.socket"); }
    InstanceChannel::Handler recording() {
        return [this](const std::string& request) {
            heard_.push_back(request);
            return request == "editor" || request == "exit";
        };
    }

    TempDir folder_;
    std::vector<std::string> heard_;
};

TEST_F(InstanceChannelTest, KnownRequestsAreTakenAndOthersRefused) {
    InstanceChannel channel(path(), recording());
    ASSERT_TRUE(channel.Listen());
    EXPECT_EQ(sendServed(path(), "editor"), Delivery::Delivered);
    EXPECT_EQ(sendServed(path(), "exit"), Delivery::Delivered);
    EXPECT_EQ(sendServed(path(), "unheard-of"), Delivery::Refused);
    EXPECT_EQ(heard_, (std::vector<std::string>{"editor", "exit", "unheard-of"}));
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

TEST_F(InstanceChannelTest, APathTooLongForTheSystemIsNoChannel) {
    const std::string tooLong = folder_.file(std::string(200, 'x'));
    InstanceChannel channel(tooLong, recording());
    EXPECT_FALSE(channel.Listen());
    EXPECT_EQ(InstanceChannel::Send(tooLong, "editor", kAnswerTimeoutMs), Delivery::Unavailable);
    EXPECT_EQ(ChannelPath("", "zelktask-x"), "");
}

} // namespace
