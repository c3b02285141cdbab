#pragma once

// The pictures compiled into the program: the three tray pictures and the menu pictures.

#include <QIcon>
#include <QList>

enum class TrayPicture { On, Off, Run };

QIcon LoadTrayPicture(TrayPicture picture);

// The menu and action pictures, in image index order: 0 exit, 3 file watch, 4 about
// zelkTask, 5 schedule editor, 6 about the range, 7 toggle off, 8 toggle on.
QList<QIcon> LoadMenuPictures();
