#pragma once

// Requests from a later start of the program to the copy that already runs on the same
// configuration file. The running copy listens at a path in the user's private lock folder,
// named like its lock; a later start hands over one word ("editor", "toggle" …) and ends. Only
// callers that pass the peer check (by default: the same user) are heard, a request is at
// most kMaxRequest bytes and must arrive within kRequestTimeoutMs, and the running copy never
// waits for a caller. A request counts only when its caller is still there to hear the
// answer: the running copy answers first, and carries the request out only once the caller
// has confirmed that it heard the answer, so a caller that gave up (a copy that was stopped
// and answers late) never has its request carried out behind its back. Where the system
// offers no such channel, Listen fails and Send answers NoChannel, so a later start simply
// ends.

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zelk::platform {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // What the running copy says to a request.
    enum class Answer {
        Accepted, // it knows the request and carries it out once the caller confirms
        Unknown,  // it does not know the request
        Exiting,  // it is on its way out and takes no more requests
    };
    struct Handler {
        // Judges a request at once; it must not wait for anything.
        std::function<Answer(const std::string& request)> answer;
        // Carries out an accepted request whose caller confirmed that it heard the answer.
        std::function<void(const std::string& request)> carryOut;
    };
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
    // Stops listening for good and removes the channel, so later starts find no listener;
    // callers not yet done are let go without their requests being carried out.
    void Close();

    enum class Delivery {
        Delivered,   // the running copy took the request
        Refused,     // it answered that it does not know it, or it did not hear the caller
        Exiting,     // it is on its way out and took nothing
        NoListener,  // nobody listens at the path (no copy runs, or it is starting or ending)
        Unavailable, // the copy did not answer in time
        NoChannel,   // this system has no channel between copies
    };
    // Hands one request to the copy that listens at path: connecting, the answer and the
    // confirmation all take at most timeoutMs together, and a request that did not get its
    // answer in that time is not carried out.
    static Delivery Send(const std::string& path, const std::string& request, int timeoutMs);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

// Where the copy that holds a lock in folder under the given instance name listens.
std::string ChannelPath(const std::string& folder, const std::string& instanceName);

} // namespace zelk::platform
