#pragma once

// The schedule editor's pictures, 22 x 22, in image index order: 0 alarm clock, 1 clock face,
// 2 rising sun, 3 add, 4 delete, 5 clear, 6 special events, 7 shut-down, 8 move up, 9 move
// down, 10 run now, 11 sort, 12 remove missing, 13 calendar, 14 document with a pencil.

#include <QIcon>
#include <QList>

QList<QIcon> LoadSettingsPictures();
