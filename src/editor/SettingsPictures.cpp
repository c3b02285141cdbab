#include "SettingsPictures.h"

#include "ProgramPictures.h"

namespace {

constexpr const char* kNames[] = {
    "00-alarm-clock", "01-clock-face",  "02-rising-sun", "03-add",      "04-delete",
    "05-clear",       "06-gear-runner", "07-shutdown",   "08-move-up",  "09-move-down",
    "10-run-now",     "11-sort",        "12-check",      "13-calendar", "14-edit-document",
};

} // namespace

QList<QIcon> LoadSettingsPictures() {
    RegisterProgramPictures();
    QList<QIcon> pictures;
    for (const char* name : kNames) {
        const QString path = PicturePath("settings", name);
        QIcon picture(path);
        // A picture looks the same on a marked node as on any other, not tinted.
        picture.addFile(path, QSize(), QIcon::Selected);
        pictures.append(picture);
    }
    return pictures;
}
