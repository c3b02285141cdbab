/*
 * Drives one CSimpleIniA object that lives as long as the peer: load refills it, the reads look
 * names up in it, and setAndSave changes it and writes it to the path last loaded. prepare only
 * stores a pointer, so the corpus must outlive the calls that read it.
 */
#include "IniPeer.h"

#include <SimpleIni.h>

#include <cstring>
#include <stdexcept>

namespace zelk::bench {

namespace {

class SimpleIniPeer final : public IniPeer {
public:
    SimpleIniPeer() {
        // Keeps "key=value" as the program writes it, not "key = value".
        ini_.SetSpaces(false);
    }

    std::string name() const override { return "SimpleIni"; }
    std::string id() const override { return "simpleini"; }

    void prepare(const IniCorpus& corpus) override { corpus_ = &corpus; }

    void load(const std::string& path) override {
        // LoadFile merges into what is already there, so without this the keys of the previous
        // file would remain.
        ini_.Reset();
        if (ini_.LoadFile(path.c_str()) < 0)
            throw std::runtime_error("SimpleIni cannot load " + path);
        path_ = path;
    }

    void unload() override { ini_.Reset(); }

    std::size_t query(std::vector<std::string>* values) override {
        std::size_t total = 0;
        for (const IniEntry& entry : corpus_->entries) {
            // The pointer leads into the library's own storage or to the placeholder, so the text
            // is copied for the caller.
            const char* value = ini_.GetValue(entry.section.c_str(), entry.key.c_str(), kMissing);
            total += std::strlen(value);
            if (values)
                values->emplace_back(value);
        }
        return total;
    }

    std::size_t readList(std::vector<std::string>& target) override {
        const char* section = corpus_->listSection.c_str();
        const long count = ini_.GetLongValue(section, "Count", 0);
        for (long i = 1; i <= count; ++i)
            target.emplace_back(ini_.GetValue(section, std::to_string(i).c_str(), ""));
        return target.size();
    }

    void setAndSave(const std::string& value) override {
        const IniEntry& entry = corpus_->entries.at(corpus_->changedEntry);
        // SetValue reports success with positive codes for updated and inserted, so only a
        // negative result is a failure. The false leaves out the UTF-8 signature.
        if (ini_.SetValue(entry.section.c_str(), entry.key.c_str(), value.c_str()) < 0 ||
            ini_.SaveFile(path_.c_str(), false) < 0)
            throw std::runtime_error("SimpleIni cannot save " + path_);
    }

private:
    static constexpr const char* kMissing = "<missing>";

    const IniCorpus* corpus_ = nullptr;
    CSimpleIniA ini_;
    std::string path_;
};

} // namespace

std::unique_ptr<IniPeer> makeSimpleIniPeer() {
    return std::make_unique<SimpleIniPeer>();
}

} // namespace zelk::bench
