#include "InstanceChannel.h"

#include "FileSystem.h"

#include <utility>

namespace zelk::platform {

// Windows has no channel between copies yet: a later start finds the running copy by its lock
// and ends, as the tray there is always at hand to reach the running one.
struct InstanceChannel::Private {};

InstanceChannel::InstanceChannel(std::string path, Handler handler, QObject* parent)
    : InstanceChannel(std::move(path), std::move(handler), PeerCheck(), parent) {}

InstanceChannel::InstanceChannel(std::string /*path*/, Handler /*handler*/, PeerCheck /*peerCheck*/,
                                 QObject* parent)
    : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Listen() {
    return false;
}

void InstanceChannel::Close() {}

InstanceChannel::Delivery InstanceChannel::Send(const std::string& /*path*/,
                                                const std::string& /*request*/, int /*timeoutMs*/) {
    return Delivery::NoChannel;
}

std::string ChannelPath(const std::string& folder, const std::string& instanceName) {
    return folder.empty() ? std::string() : folder + kPathSeparator + instanceName + ".channel";
}

} // namespace zelk::platform
