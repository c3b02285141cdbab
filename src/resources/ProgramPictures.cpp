#include "ProgramPictures.h"

#include <QString>

// The resources sit in a static library; naming their initialiser here keeps the linker from
// dropping them from the program. Qt's macro must be used outside any namespace.
void RegisterProgramPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(zelk);
        return true;
    }();
    static_cast<void>(registered);
}

QString PicturePath(const char* folder, const char* name) {
    return QStringLiteral(":/pictures/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name));
}

QList<QIcon> LoadPictureList(const char* folder, std::initializer_list<const char*> names) {
    RegisterProgramPictures();
    QList<QIcon> pictures;
    for (const char* name : names)
        pictures.append(QIcon(PicturePath(folder, name)));
    return pictures;
}
