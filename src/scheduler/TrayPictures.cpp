#include "TrayPictures.h"

#include <QString>

// The resources sit in a static library; naming their initialiser here keeps the linker from
// dropping them from the program. Qt's macro must be used outside any namespace.
static void RegisterPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(zelk);
        return true;
    }();
    static_cast<void>(registered);
}

namespace {

constexpr const char* kMenuPictures[] = {
    "0-exit",     "1-document",    "2-folder",     "3-filewatch", "4-about-zelktask",
    "5-schedule", "6-about-range", "7-toggle-off", "8-toggle-on", "9-clock",
};

constexpr const char* kFileWatchPictures[] = {
    "0-add", "1-edit", "2-delete", "3-remove-missing", "4-run", "5-clear", "6-watch",
};

QList<QIcon> LoadPictures(const char* folder, const auto& names) {
    RegisterPictures();
    QList<QIcon> pictures;
    for (const char* name : names)
        pictures.append(QIcon(QStringLiteral(":/pictures/%1/%2.svg")
                                  .arg(QLatin1String(folder), QLatin1String(name))));
    return pictures;
}

} // namespace

QIcon LoadTrayPicture(TrayPicture picture) {
    RegisterPictures();
    switch (picture) {
    case TrayPicture::On:
        return QIcon(QStringLiteral(":/pictures/tray/on.svg"));
    case TrayPicture::Off:
        return QIcon(QStringLiteral(":/pictures/tray/off.svg"));
    case TrayPicture::Run:
        return QIcon(QStringLiteral(":/pictures/tray/run.svg"));
    }
    return {};
}

QList<QIcon> LoadMenuPictures() {
    return LoadPictures("menu", kMenuPictures);
}

QList<QIcon> LoadFileWatchPictures() {
    return LoadPictures("filewatch", kFileWatchPictures);
}
