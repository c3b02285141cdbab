#pragma once

// The pictures compiled into the program: the three tray pictures, the menu pictures and the
// file watch editor's pictures.

#include <QIcon>
#include <QList>

enum class TrayPicture { On, Off, Run };

QIcon LoadTrayPicture(TrayPicture picture);

// The menu and action pictures, in image index order: 0 exit, 3 file watch, 4 about
// zelkTask, 5 schedule editor, 6 about the range, 7 toggle off, 8 toggle on.
QList<QIcon> LoadMenuPictures();

// The file watch editor's pictures, in image index order: 0 add, 1 edit, 2 delete, 3 remove
// the missing, 4 run the action, 5 clear all, 6 the picture of every row.
QList<QIcon> LoadFileWatchPictures();
