#include "IniPeer.h"

#include <QSettings>
#include <QString>

#include <cerrno>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

namespace zelk::bench {

namespace {

class QSettingsPeer final : public IniPeer {
public:
    std::string name() const override { return "QSettings (IniFormat)"; }
    std::string id() const override { return "qsettings"; }

    void prepare(const IniCorpus& corpus) override {
        corpus_ = &corpus;
        keys_.clear();
        keys_.reserve(corpus.entries.size());
        for (const IniEntry& entry : corpus.entries)
            keys_.push_back(QString::fromStdString(entry.section + "/" + entry.key));
        listSection_ = QString::fromStdString(corpus.listSection);
    }

    void load(const std::string& path) override {
        settings_.reset();
        forceReread(path);
        settings_ = std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat);
        // The file is read at the first access; the keys of a section are parsed only when
        // one of them is first read.
        settings_->contains(QStringLiteral("zelk-bench-probe"));
        if (settings_->status() != QSettings::NoError)
            throw std::runtime_error("QSettings cannot load " + path);
    }

    void unload() override { settings_.reset(); }

    std::size_t query(std::vector<std::string>* values) override {
        std::size_t total = 0;
        for (const QString& key : keys_) {
            const QString value = settings_->value(key, kMissing).toString();
            total += static_cast<std::size_t>(value.size());
            if (values)
                values->push_back(value.toStdString());
        }
        return total;
    }

    std::size_t readList(std::vector<std::string>& target) override {
        const QString prefix = listSection_ + "/";
        const int count = settings_->value(prefix + "Count", 0).toInt();
        for (int i = 1; i <= count; ++i)
            target.push_back(
                settings_->value(prefix + QString::number(i)).toString().toStdString());
        return target.size();
    }

    void setAndSave(const std::string& value) override {
        settings_->setValue(keys_.at(corpus_->changedEntry), QString::fromStdString(value));
        settings_->sync();
        if (settings_->status() != QSettings::NoError)
            throw std::runtime_error("QSettings cannot save");
    }

private:
    // QSettings keeps a parsed file for the next QSettings on the same path and reads it
    // again only when its size or modification time (to the millisecond) changed. A fresh
    // program has no such cache, so each load gets the file with a new time.
    void forceReread(const std::string& path) {
        const timespec times[2] = {{0, UTIME_OMIT}, {++loadCount_, 0}};
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
            throw std::system_error(errno, std::generic_category(), "utimensat " + path);
    }

    inline static const QString kMissing = QStringLiteral("<missing>");

    const IniCorpus* corpus_ = nullptr;
    std::vector<QString> keys_;
    QString listSection_;
    std::unique_ptr<QSettings> settings_;
    std::time_t loadCount_ = 0;
};

} // namespace

std::unique_ptr<IniPeer> makeQSettingsPeer() {
    return std::make_unique<QSettingsPeer>();
}

} // namespace zelk::bench
