/*
 * Serves the benchmark's reads through INIReader, which parses the whole file in its constructor
 * and answers lookups from memory. The corpus is held by pointer, so it must stay alive, and both
 * prepare and load must come before query or readList. Saving is refused with a throw, and
 * saveUnsupported gives the reason.
 */
#include "IniPeer.h"

#include <INIReader.h>

#include <stdexcept>

namespace zelk::bench {

namespace {

class InihPeer final : public IniPeer {
public:
    std::string name() const override { return "inih INIReader"; }
    std::string id() const override { return "inih"; }

    void prepare(const IniCorpus& corpus) override { corpus_ = &corpus; }

    void load(const std::string& path) override {
        reader_.reset();
        reader_ = std::make_unique<INIReader>(path);
        // ParseError is 0 on success, the line of the first error, or -1 when the file cannot be
        // opened, so one test covers both failures.
        if (reader_->ParseError() != 0)
            throw std::runtime_error("inih: error at line " +
                                     std::to_string(reader_->ParseError()) + " of " + path);
    }

    void unload() override { reader_.reset(); }

    std::size_t query(std::vector<std::string>* values) override {
        std::size_t total = 0;
        for (const IniEntry& entry : corpus_->entries) {
            std::string value = reader_->Get(entry.section, entry.key, kMissing);
            total += value.size();
            if (values)
                values->push_back(std::move(value));
        }
        return total;
    }

    std::size_t readList(std::vector<std::string>& target) override {
        // A missing or non-numeric count reads as 0 and adds nothing; a count of 3 reads the keys
        // 1, 2 and 3.
        const long count = reader_->GetInteger(corpus_->listSection, "Count", 0);
        for (long i = 1; i <= count; ++i)
            target.push_back(reader_->Get(corpus_->listSection, std::to_string(i), ""));
        return target.size();
    }

    void setAndSave(const std::string&) override {
        throw std::logic_error("inih cannot write a file");
    }

    std::optional<std::string> saveUnsupported() const override {
        return "INIReader only reads: inih has no writer";
    }

private:
    inline static const std::string kMissing = "<missing>";

    const IniCorpus* corpus_ = nullptr;
    std::unique_ptr<INIReader> reader_;
};

} // namespace

std::unique_ptr<IniPeer> makeInihPeer() {
    return std::make_unique<InihPeer>();
}

} // namespace zelk::bench
