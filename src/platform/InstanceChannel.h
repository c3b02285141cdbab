#pragma once

// Requests from a later start of the program to the copy that already runs on the same
// configuration file. The running copy listens at a path in the user's private lock folder,
// named like its lock; a later start hands over one word ("editor", "toggle" …) and ends. Only
// callers that pass the peer check (by default: the same user) are heard, a request is at
// most kMaxRequest bytes and must arrive within kRequestTimeoutMs, and the running copy never
// waits for a caller. Where the system offers no such channel, Listen fails and Send answers
// Unavailable, so a later start simply ends.

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zelk::platform {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Answers true for a request the running copy knows and will carry out; it must not wait
    // for the work to be done.
    using Handler = std::function<bool(const std::string& request)>;
    // Whether a caller running as the given user id may send requests.
    using PeerCheck = std::function<bool(long long peerUser)>;

    static constexpr std::size_t kMaxRequest = 64;
    static constexpr int kRequestTimeoutMs = 2000;

    // path: where the running copy listens (see ChannelPath).
    InstanceChannel(std::string path, Handler handler, QObject* parent = nullptr);
    InstanceChannel(std::string path, Handler handler, PeerCheck peerCheck,
                    QObject* parent = nullptr);
    ~InstanceChannel() override;

    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Starts listening, in place of a channel left behind by a copy that crashed: call it only
    // while holding the one-copy lock. False when no channel can be opened here.
    bool Listen();

    enum class Delivery {
        Delivered,   // the running copy took the request
        Refused,     // it answered that it does not know it, or it did not hear the caller
        NoListener,  // nobody listens at the path (no copy runs, or it is still starting)
        Unavailable, // no channel on this system, or the copy did not answer in time
    };
    // Hands one request to the copy that listens at path and waits at most timeoutMs for its
    // answer.
    static Delivery Send(const std::string& path, const std::string& request, int timeoutMs);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// Where the copy that holds a lock in folder under the given instance name listens.
std::string ChannelPath(const std::string& folder, const std::string& instanceName);

} // namespace zelk::platform
