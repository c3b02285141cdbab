/*
 * Reads and writes the benchmark's file through a Boost property tree, where a section is a child
 * of the root and a key a child of its section. prepare turns the corpus entries into lookup paths
 * once, so query spends no time joining names. load fills the tree the other calls work on, and
 * setAndSave writes it to the path load remembered.
 */
#include "IniPeer.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

namespace zelk::bench {

namespace {

namespace pt = boost::property_tree;

// Section and key names hold dots (none here, but paths may), so the path separator is a
// character that no INI name holds.
constexpr char kSeparator = '\x1f';

pt::ptree::path_type pathOf(const std::string& section, const std::string& key) {
    // The separator both joins the names and tells the path where to split, so "a.b" and "Count"
    // give two steps, not three.
    return pt::ptree::path_type(section + kSeparator + key, kSeparator);
}

class PropertyTreePeer final : public IniPeer {
public:
    std::string name() const override { return "Boost.PropertyTree ini"; }
    std::string id() const override { return "ptree"; }

    void prepare(const IniCorpus& corpus) override {
        corpus_ = &corpus;
        paths_.clear();
        paths_.reserve(corpus.entries.size());
        for (const IniEntry& entry : corpus.entries)
            paths_.push_back(pathOf(entry.section, entry.key));
    }

    void load(const std::string& path) override {
        tree_.clear();
        pt::read_ini(path, tree_);
        // read_ini throws when it fails, so the path changes only after a successful load.
        path_ = path;
    }

    void unload() override { tree_.clear(); }

    std::size_t query(std::vector<std::string>* values) override {
        std::size_t total = 0;
        for (const pt::ptree::path_type& path : paths_) {
            std::string value = tree_.get<std::string>(path, kMissing);
            total += value.size();
            if (values)
                values->push_back(std::move(value));
        }
        return total;
    }

    std::size_t readList(std::vector<std::string>& target) override {
        const std::string& section = corpus_->listSection;
        const int count = tree_.get<int>(pathOf(section, "Count"), 0);
        for (int i = 1; i <= count; ++i)
            target.push_back(tree_.get<std::string>(pathOf(section, std::to_string(i)), ""));
        return target.size();
    }

    void setAndSave(const std::string& value) override {
        tree_.put(paths_.at(corpus_->changedEntry), value);
        // The file is rebuilt from the tree alone, so comments, which read_ini drops, are not in
        // it.
        pt::write_ini(path_, tree_);
    }

private:
    inline static const std::string kMissing = "<missing>";

    const IniCorpus* corpus_ = nullptr;
    std::vector<pt::ptree::path_type> paths_;
    pt::ptree tree_;
    std::string path_;
};

} // namespace

std::unique_ptr<IniPeer> makePropertyTreePeer() {
    return std::make_unique<PropertyTreePeer>();
}

} // namespace zelk::bench
