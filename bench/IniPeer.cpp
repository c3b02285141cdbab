/*
 * Creates the peers in their fixed table order and finds single ones by id. A new peer has to be
 * added to makeAllPeers, or makePeer will not find it.
 */
#include "IniPeer.h"

namespace zelk::bench {

std::vector<std::unique_ptr<IniPeer>> makeAllPeers() {
    std::vector<std::unique_ptr<IniPeer>> peers;
    peers.push_back(makeEnginePeer());
    peers.push_back(makeSimpleIniPeer());
    peers.push_back(makeQSettingsPeer());
    peers.push_back(makePropertyTreePeer());
    peers.push_back(makeInihPeer());
    peers.push_back(makeFloorPeer(true));
    peers.push_back(makeFloorPeer(false));
    return peers;
}

std::unique_ptr<IniPeer> makePeer(const std::string& id) {
    for (auto& peer : makeAllPeers()) {
        if (peer->id() == id)
            return std::move(peer);
    }
    return nullptr;
}

} // namespace zelk::bench
