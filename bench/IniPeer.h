#pragma once

// One INI library (or the plain-I/O floor) behind the jobs the benchmarks time. A peer that
// cannot do a job says why instead of doing it.

#include "IniCorpus.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk::bench {

class IniPeer {
public:
    virtual ~IniPeer() = default;

    // How the tables name the peer.
    virtual std::string name() const = 0;
    // A short name without blanks, for benchmark names and command lines.
    virtual std::string id() const = 0;

    // Turns the corpus's section and key names into whatever the library looks up with, so
    // that the conversion is not timed. Called before query and setAndSave.
    virtual void prepare(const IniCorpus& corpus) = 0;
    // Reads the file, replacing the document loaded before.
    virtual void load(const std::string& path) = 0;
    // Releases the loaded document.
    virtual void unload() = 0;

    // Looks up every entry of the prepared corpus by section and key name, in file order.
    // Returns the total length of the values; with values given, also collects them.
    virtual std::size_t query(std::vector<std::string>* values) = 0;
    // Reads the numbered list of the prepared corpus: "Count", then "1".."Count".
    virtual std::size_t readList(std::vector<std::string>& target) = 0;
    // Sets the corpus's changed entry to value and writes the loaded file back.
    virtual void setAndSave(const std::string& value) = 0;

    // Why the peer cannot look keys up, or nothing when it can.
    virtual std::optional<std::string> queryUnsupported() const { return std::nullopt; }
    // Why the peer cannot write the file back, or nothing when it can.
    virtual std::optional<std::string> saveUnsupported() const { return std::nullopt; }
    // False for a peer that writes back the bytes it read, ignoring the changed value.
    virtual bool savesTheChange() const { return true; }
};

std::unique_ptr<IniPeer> makeEnginePeer();
std::unique_ptr<IniPeer> makeInihPeer();
std::unique_ptr<IniPeer> makeSimpleIniPeer();
std::unique_ptr<IniPeer> makeQSettingsPeer();
std::unique_ptr<IniPeer> makePropertyTreePeer();
std::unique_ptr<IniPeer> makeFloorPeer(bool withFsync);

// Every peer, the engine first, the floors last.
std::vector<std::unique_ptr<IniPeer>> makeAllPeers();
// The peer with that id, or nothing.
std::unique_ptr<IniPeer> makePeer(const std::string& id);

} // namespace zelk::bench
