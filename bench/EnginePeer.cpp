/*
 * Puts TBigIniFile behind the IniPeer jobs. Lookups and saves combine two things: the corpus
 * borrowed in prepare, which supplies the section and key names, and the document that load
 * opened. Both calls must come first, and the corpus must outlive its use here.
 */
#include "IniPeer.h"

#include "uBigIni.h"

namespace zelk::bench {

namespace {

class EnginePeer final : public IniPeer {
public:
    std::string name() const override { return "TBigIniFile"; }
    std::string id() const override { return "engine"; }

    void prepare(const IniCorpus& corpus) override { corpus_ = &corpus; }

    void load(const std::string& path) override {
        // Drops the old document before the new one is built; assigning alone would keep both in
        // memory for a while.
        ini_.reset();
        ini_ = std::make_unique<TBigIniFile>(path);
    }

    void unload() override { ini_.reset(); }

    std::size_t query(std::vector<std::string>* values) override {
        std::size_t total = 0;
        for (const IniEntry& entry : corpus_->entries) {
            std::string value = ini_->ReadString(entry.section, entry.key, kMissing);
            // The length is taken before the value is moved into values, since a moved-from string
            // has no dependable size.
            total += value.size();
            if (values)
                values->push_back(std::move(value));
        }
        return total;
    }

    std::size_t readList(std::vector<std::string>& target) override {
        ini_->ReadNumberedList(corpus_->listSection, target, kMissing);
        return target.size();
    }

    void setAndSave(const std::string& value) override {
        const IniEntry& entry = corpus_->entries.at(corpus_->changedEntry);
        ini_->WriteString(entry.section, entry.key, value);
        ini_->UpdateFile();
    }

private:
    inline static const std::string kMissing = "<missing>";

    const IniCorpus* corpus_ = nullptr;
    std::unique_ptr<TBigIniFile> ini_;
};

} // namespace

std::unique_ptr<IniPeer> makeEnginePeer() {
    return std::make_unique<EnginePeer>();
}

} // namespace zelk::bench
