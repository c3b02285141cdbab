/*
 * Builds the about pictures as icons from the program's resources, registering those before any
 * path into them is used.
 */
#include "AboutPictures.h"

#include "ProgramPictures.h"

#include <QString>

namespace {

// The number that starts each name is its position in the returned list: "5-globe" is at index 5.
constexpr const char* kAboutPictures[] = {
    "0-information", "1-light-bulb", "2-windows", "3-speech-bubble",
    "4-thank-you",   "5-globe",      "6-gear",    "7-newsreaders",
};

} // namespace

QIcon LoadAboutLogo() {
    RegisterProgramPictures();
    return QIcon(QStringLiteral(":/pictures/about/logo.svg"));
}

QList<QIcon> LoadAboutPictures() {
    RegisterProgramPictures();
    QList<QIcon> pictures;
    for (const char* name : kAboutPictures)
        pictures.append(QIcon(QStringLiteral(":/pictures/about/%1.svg").arg(QLatin1String(name))));
    return pictures;
}
