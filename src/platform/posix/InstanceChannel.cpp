#include "InstanceChannel.h"

#include "FileSystem.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

// More callers at once than any desktop makes; the rest are turned away.
constexpr std::size_t kMaxCallers = 8;
constexpr char kAccepted[] = "ok\n";
constexpr char kUnknown[] = "unknown\n";
constexpr char kExiting[] = "exiting\n";
// What a caller sends once it heard kAccepted: only then is its request carried out.
constexpr char kConfirmed[] = "go\n";
// A copy with a full queue of callers is asked again this often until the caller's time is up.
constexpr auto kFullQueueRetry = std::chrono::milliseconds(50);

using Clock = std::chrono::steady_clock;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ != -1)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// The address of a channel. A path longer than a socket address holds (a long home folder)
// is reached through a handle on its folder, whose name in /proc is short.
class SocketAddress {
public:
    // errno tells why not, when false.
    bool Set(const std::string& path) {
        address_ = {};
        address_.sun_family = AF_UNIX;
        if (path.empty()) {
            errno = EINVAL;
            return false;
        }
        std::string name = path;
        if (path.size() >= sizeof(address_.sun_path)) {
            const std::size_t slash = path.rfind(kPathSeparator);
            if (slash == std::string::npos || slash == 0) {
                errno = ENAMETOOLONG;
                return false;
            }
            folder_.reset(::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (folder_.get() == -1)
                return false;
            name = "/proc/self/fd/" + std::to_string(folder_.get()) + path.substr(slash);
            if (name.size() >= sizeof(address_.sun_path)) {
                errno = ENAMETOOLONG;
                return false;
            }
        }
        std::memcpy(address_.sun_path, name.data(), name.size());
        return true;
    }

    const sockaddr* get() const {
        return static_cast<const sockaddr*>(static_cast<const void*>(&address_));
    }
    socklen_t size() const { return sizeof(address_); }

private:
    sockaddr_un address_{};
    FileDescriptor folder_;
};

bool isWord(const std::string& request) {
    return !request.empty() && std::all_of(request.begin(), request.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '-';
    });
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Waits until fd is ready for events or the deadline has passed; false when it has.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd wait{fd, events, 0};
        const int ready = ::poll(&wait, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// Connects within the deadline. A copy that does not accept (stopped, or hung) has a full
// queue, where a blocking connect would wait for as long as the copy does.
InstanceChannel::Delivery connectBy(int fd, const SocketAddress& address,
                                    Clock::time_point deadline) {
    using Delivery = InstanceChannel::Delivery;
    for (;;) {
        if (::connect(fd, address.get(), address.size()) == 0)
            return Delivery::Delivered;
        switch (errno) {
        case EINTR:
            continue;
        case ENOENT:
        case ECONNREFUSED:
            return Delivery::NoListener;
        case EAGAIN:
            if (Clock::now() >= deadline)
                return Delivery::Unavailable;
            std::this_thread::sleep_for(
                std::min<Clock::duration>(kFullQueueRetry, deadline - Clock::now()));
            continue;
        case EINPROGRESS: {
            if (!waitFor(fd, POLLOUT, deadline))
                return Delivery::Unavailable;
            int error = 0;
            socklen_t length = sizeof(error);
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                return Delivery::Unavailable;
            if (error == 0)
                return Delivery::Delivered;
            return error == ECONNREFUSED ? Delivery::NoListener : Delivery::Unavailable;
        }
        default:
            return Delivery::Unavailable;
        }
    }
}

// The running copy's answer, one line; empty when none came before the deadline.
std::string answerWithin(int fd, Clock::time_point deadline) {
    std::string answer;
    char buffer[32];
    while (answer.find('\n') == std::string::npos && answer.size() < sizeof(kExiting)) {
        if (!waitFor(fd, POLLIN, deadline))
            return {};
        const ssize_t count = ::recv(fd, buffer, sizeof(buffer), 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (count <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    // A copy that closed without a word answered all the same: it did not take the request.
    return answer.empty() ? std::string("\n") : answer;
}

bool sendAll(int fd, const char* bytes, std::size_t size) {
    // A few bytes into an empty socket buffer: this never waits.
    return ::send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(size);
}

} // namespace

// One caller: what it sent so far, and the time it has left to finish its request, and then
// to confirm that it heard the answer.
struct Caller {
    FileDescriptor fd;
    std::string received;
    // Set once the request was accepted: the caller's confirmation is awaited.
    std::string accepted;
    QSocketNotifier* notifier = nullptr;
    QTimer* deadline = nullptr;
};

struct InstanceChannel::Private {
    QObject* owner = nullptr;
    std::string path;
    Handler handler;
    PeerCheck peerCheck;
    FileDescriptor listener;
    QSocketNotifier* listenNotifier = nullptr;
    std::list<Caller> callers;

    void acceptCallers();
    // Out of file handles: the waiting caller stays in the queue, and asking again at once
    // would only spin.
    void pauseListening();
    // Takes what the caller sent; true when the caller is done with and gone from the list.
    bool readFrom(std::list<Caller>::iterator caller);
    void answer(std::list<Caller>::iterator caller);
    void confirm(std::list<Caller>::iterator caller);
    // The caller's time is up: a confirmation that is there already still counts.
    void expire(std::list<Caller>::iterator caller);
    void drop(std::list<Caller>::iterator caller);
    void close();
};

void InstanceChannel::Private::acceptCallers() {
    for (;;) {
        FileDescriptor fd(
            ::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (fd.get() == -1) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseListening();
            return;
        }
        ucred peer{};
        socklen_t length = sizeof(peer);
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
            length != sizeof(peer) || !peerCheck(static_cast<long long>(peer.uid)) ||
            callers.size() >= kMaxCallers)
            continue;
        const auto caller = callers.emplace(callers.end());
        caller->fd.reset(fd.release());
        caller->notifier = new QSocketNotifier(caller->fd.get(), QSocketNotifier::Read, owner);
        QObject::connect(caller->notifier, &QSocketNotifier::activated, owner,
                         [this, caller] { readFrom(caller); });
        caller->deadline = new QTimer(owner);
        caller->deadline->setSingleShot(true);
        QObject::connect(caller->deadline, &QTimer::timeout, owner,
                         [this, caller] { expire(caller); });
        caller->deadline->start(kRequestTimeoutMs);
    }
}

void InstanceChannel::Private::pauseListening() {
    listenNotifier->setEnabled(false);
    QTimer::singleShot(kRequestTimeoutMs, listenNotifier,
                       [notifier = listenNotifier] { notifier->setEnabled(true); });
}

bool InstanceChannel::Private::readFrom(std::list<Caller>::iterator caller) {
    char buffer[kMaxRequest + 1];
    const bool confirming = !caller->accepted.empty();
    for (;;) {
        const ssize_t count = ::recv(caller->fd.get(), buffer, sizeof(buffer), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        if (count <= 0) {
            // The caller finished writing without a line end, or went away.
            confirming ? confirm(caller) : answer(caller);
            return true;
        }
        caller->received.append(buffer, static_cast<std::size_t>(count));
        if (caller->received.find('\n') != std::string::npos) {
            confirming ? confirm(caller) : answer(caller);
            return true;
        }
        if (caller->received.size() > kMaxRequest) {
            drop(caller);
            return true;
        }
    }
}

void InstanceChannel::Private::answer(std::list<Caller>::iterator caller) {
    const std::string& received = caller->received;
    const std::size_t end = received.find('\n');
    const std::string request = received.substr(0, end);
    const bool whole = end != std::string::npos && end + 1 == received.size();
    const Answer given = whole && request.size() <= kMaxRequest && isWord(request)
                             ? handler.answer(request)
                             : Answer::Unknown;
    const char* reply = given == Answer::Accepted  ? kAccepted
                        : given == Answer::Exiting ? kExiting
                                                   : kUnknown;
    // A caller that is gone costs nothing but the error.
    if (!sendAll(caller->fd.get(), reply, std::strlen(reply)) || given != Answer::Accepted) {
        drop(caller);
        return;
    }
    caller->accepted = request;
    caller->received.clear();
    caller->deadline->start(kRequestTimeoutMs);
}

void InstanceChannel::Private::confirm(std::list<Caller>::iterator caller) {
    const bool confirmed = caller->received == kConfirmed;
    const std::string request = caller->accepted;
    drop(caller);
    if (confirmed)
        handler.carryOut(request);
}

void InstanceChannel::Private::expire(std::list<Caller>::iterator caller) {
    if (caller->accepted.empty() || !readFrom(caller))
        drop(caller);
}

void InstanceChannel::Private::drop(std::list<Caller>::iterator caller) {
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    caller->deadline->stop();
    caller->deadline->deleteLater();
    callers.erase(caller);
}

void InstanceChannel::Private::close() {
    while (!callers.empty())
        drop(callers.begin());
    if (listener.get() == -1)
        return;
    listenNotifier->setEnabled(false);
    listenNotifier->deleteLater();
    listenNotifier = nullptr;
    listener.reset();
    ::unlink(path.c_str());
}

std::string ChannelPath(const std::string& folder, const std::string& instanceName) {
    return folder.empty() ? std::string() : folder + kPathSeparator + instanceName + ".socket";
}

InstanceChannel::InstanceChannel(std::string path, Handler handler, QObject* parent)
    : InstanceChannel(
          std::move(path), std::move(handler),
          [](long long peerUser) { return peerUser == static_cast<long long>(::getuid()); },
          parent) {}

InstanceChannel::InstanceChannel(std::string path, Handler handler, PeerCheck peerCheck,
                                 QObject* parent)
    : QObject(parent), d_(std::make_unique<Private>()) {
    d_->owner = this;
    d_->path = std::move(path);
    d_->handler = std::move(handler);
    d_->peerCheck = std::move(peerCheck);
}

InstanceChannel::~InstanceChannel() {
    d_->close();
}

bool InstanceChannel::Listen() {
    SocketAddress address;
    if (d_->listener.get() != -1 || !address.Set(d_->path))
        return false;
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener.get() == -1)
        return false;
    // Whoever holds the lock owns the path: what is there was left by a copy that crashed.
    ::unlink(d_->path.c_str());
    if (::bind(listener.get(), address.get(), address.size()) != 0)
        return false;
    ::chmod(d_->path.c_str(), S_IRUSR | S_IWUSR);
    if (::listen(listener.get(), static_cast<int>(kMaxCallers)) != 0) {
        ::unlink(d_->path.c_str());
        return false;
    }
    d_->listener.reset(listener.release());
    d_->listenNotifier = new QSocketNotifier(d_->listener.get(), QSocketNotifier::Read, this);
    connect(d_->listenNotifier, &QSocketNotifier::activated, this, [this] { d_->acceptCallers(); });
    return true;
}

void InstanceChannel::Close() {
    d_->close();
}

InstanceChannel::Delivery InstanceChannel::Send(const std::string& path, const std::string& request,
                                                int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    SocketAddress address;
    if (!address.Set(path))
        return errno == ENOENT ? Delivery::NoListener : Delivery::Unavailable;
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() == -1)
        return Delivery::Unavailable;
    if (const Delivery connected = connectBy(fd.get(), address, deadline);
        connected != Delivery::Delivered)
        return connected;
    const std::string line = request + '\n';
    if (!sendAll(fd.get(), line.data(), line.size()))
        return Delivery::Refused;

    const std::string answer = answerWithin(fd.get(), deadline);
    if (answer.empty())
        return Delivery::Unavailable;
    if (answer == kExiting)
        return Delivery::Exiting;
    if (answer != kAccepted)
        return Delivery::Refused;
    // Heard in time: only now may the running copy carry the request out. A copy that went
    // away in between never carries it out.
    return sendAll(fd.get(), kConfirmed, std::strlen(kConfirmed)) ? Delivery::Delivered
                                                                  : Delivery::Unavailable;
}

} // namespace zelk::platform
