#include "InstanceChannel.h"

#include "FileSystem.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <utility>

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

bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

sockaddr* asAddress(sockaddr_un& address) {
    return static_cast<sockaddr*>(static_cast<void*>(&address));
}

bool isWord(const std::string& request) {
    return !request.empty() && std::all_of(request.begin(), request.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '-';
    });
}

} // namespace

// One caller: what it sent so far, and the time it has left to finish its request.
struct Caller {
    FileDescriptor fd;
    std::string received;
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
    void readFrom(std::list<Caller>::iterator caller);
    void answer(std::list<Caller>::iterator caller);
    void drop(std::list<Caller>::iterator caller);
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
                         [this, caller] { drop(caller); });
        caller->deadline->start(kRequestTimeoutMs);
    }
}

void InstanceChannel::Private::pauseListening() {
    listenNotifier->setEnabled(false);
    QTimer::singleShot(kRequestTimeoutMs, owner, [this] { listenNotifier->setEnabled(true); });
}

void InstanceChannel::Private::readFrom(std::list<Caller>::iterator caller) {
    char buffer[kMaxRequest + 1];
    for (;;) {
        const ssize_t count = ::recv(caller->fd.get(), buffer, sizeof(buffer), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            // The caller finished writing without a line end, or went away.
            answer(caller);
            return;
        }
        caller->received.append(buffer, static_cast<std::size_t>(count));
        if (caller->received.find('\n') != std::string::npos) {
            answer(caller);
            return;
        }
        if (caller->received.size() > kMaxRequest) {
            drop(caller);
            return;
        }
    }
}

void InstanceChannel::Private::answer(std::list<Caller>::iterator caller) {
    const std::string& received = caller->received;
    const std::size_t end = received.find('\n');
    const std::string request = received.substr(0, end);
    const bool whole = end != std::string::npos && end + 1 == received.size();
    const bool known =
        whole && request.size() <= kMaxRequest && isWord(request) && handler(request);
    const char* reply = known ? kAccepted : kUnknown;
    // A few bytes into an empty socket buffer: this never waits, and a caller that is gone
    // costs nothing but the error.
    [[maybe_unused]] const ssize_t sent =
        ::send(caller->fd.get(), reply, std::strlen(reply), MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(caller);
}

void InstanceChannel::Private::drop(std::list<Caller>::iterator caller) {
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    caller->deadline->stop();
    caller->deadline->deleteLater();
    callers.erase(caller);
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
    for (Caller& caller : d_->callers) {
        delete caller.notifier;
        delete caller.deadline;
    }
    delete d_->listenNotifier;
    if (d_->listener.get() != -1)
        ::unlink(d_->path.c_str());
}

bool InstanceChannel::Listen() {
    sockaddr_un address{};
    if (d_->listener.get() != -1 || !socketAddress(d_->path, address))
        return false;
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener.get() == -1)
        return false;
    // Whoever holds the lock owns the path: what is there was left by a copy that crashed.
    ::unlink(d_->path.c_str());
    if (::bind(listener.get(), asAddress(address), sizeof(address)) != 0)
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

InstanceChannel::Delivery InstanceChannel::Send(const std::string& path, const std::string& request,
                                                int timeoutMs) {
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return Delivery::Unavailable;
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() == -1)
        return Delivery::Unavailable;
    if (::connect(fd.get(), asAddress(address), sizeof(address)) != 0)
        return errno == ENOENT || errno == ECONNREFUSED ? Delivery::NoListener
                                                        : Delivery::Unavailable;
    const std::string line = request + '\n';
    if (::send(fd.get(), line.data(), line.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size()))
        return Delivery::Refused;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string reply;
    char buffer[32];
    while (reply.find('\n') == std::string::npos && reply.size() < sizeof(kUnknown)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{fd.get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Delivery::Unavailable;
        const ssize_t count = ::recv(fd.get(), buffer, sizeof(buffer), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(count));
    }
    return reply == kAccepted ? Delivery::Delivered : Delivery::Refused;
}

} // namespace zelk::platform
