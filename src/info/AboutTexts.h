#pragma once

// The words of the Zelk Range about box: its description of the range and its thanks.

#include <QList>
#include <QString>

// The About page's text.
QString AboutRangeText();

// One strip of the thanks page: the link label's name, caption and address, and the thanks.
struct Credit {
    QString label;
    QString caption;
    QString address;
    QString thanks;
};

// The four strips, top to bottom.
QList<Credit> Credits();
