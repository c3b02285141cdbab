/*
 * Picks a tray icon by its state and loads the menu icons as one list, both from pictures built
 * into the program.
 */
#include "TrayPictures.h"

#include "ProgramPictures.h"

#include <QString>

QIcon LoadTrayPicture(TrayPicture picture) {
    RegisterProgramPictures();
    switch (picture) {
    case TrayPicture::On:
        return QIcon(QStringLiteral(":/pictures/tray/on.svg"));
    case TrayPicture::Off:
        return QIcon(QStringLiteral(":/pictures/tray/off.svg"));
    case TrayPicture::Run:
        return QIcon(QStringLiteral(":/pictures/tray/run.svg"));
    }
    // Reached only with a value outside the three enumerators; the result is then a null icon.
    return {};
}

QList<QIcon> LoadMenuPictures() {
    // The order matters, as callers pick a picture by its index: "7-toggle-off" stands at 7, and a
    // name put in before it would shift it to 8.
    return LoadPictureList("menu", {
                                       "0-exit",
                                       "1-document",
                                       "2-folder",
                                       "3-filewatch",
                                       "4-about-zelktask",
                                       "5-schedule",
                                       "6-about-range",
                                       "7-toggle-off",
                                       "8-toggle-on",
                                       "9-clock",
                                   });
}
