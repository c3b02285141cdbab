#pragma once

// The pictures compiled into the program, found under ":/pictures/...".

#include <QIcon>
#include <QList>
#include <QString>

#include <initializer_list>

// Makes the compiled-in pictures available; cheap after the first call.
void RegisterProgramPictures();

// The resource path of a picture: a folder of the resources and a file name without ".svg".
QString PicturePath(const char* folder, const char* name);

// The pictures of one folder of the resources, in the order of the names given (file names
// without ".svg"), so that a picture's place in the list is its image index.
QList<QIcon> LoadPictureList(const char* folder, std::initializer_list<const char*> names);
