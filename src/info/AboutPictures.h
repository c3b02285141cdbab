#pragma once

// The pictures of the about boxes.

#include <QIcon>
#include <QList>

// The program's logo.
QIcon LoadAboutLogo();

// The 32 x 32 pictures of the about dialog's page tree, in index order: 0 information sign,
// 1 light bulb, 2 stacked windows, 3 speech bubble with a pencil, 4 thank-you tag, 5 globe,
// 6 gear with a green arrow, 7 two newsreaders.
QList<QIcon> LoadAboutPictures();
