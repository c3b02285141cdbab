/*
 * Supplies the fixed words of an about box: one block of description and a list of link strips
 * with their thanks. Both functions build their result afresh at each call, so the text follows
 * whichever translator is installed at that moment.
 */
#include "AboutTexts.h"

#include <QCoreApplication>

QString AboutRangeText() {
    // The whole joined literal is the translation key: changing even one character of it leaves
    // existing translations unmatched, and the English text shows instead.
    return QCoreApplication::translate(
        "AboutTexts",
        "The Zelk Range is a collection of small utilities and apps that aim to be useful, "
        "simple and functional: each does one job, stays out of the way while it does it, and "
        "keeps its settings in a plain text file that you can read and edit.\n"
        "\n"
        "zelkTask is the range's task scheduler. It lives in the notification area and runs "
        "your scripts, programs and documents at the times you choose, or whenever a file you "
        "watch changes.\n"
        "\n"
        "Visit the web site under Links for news of the range, and to send your ideas and "
        "error reports.");
}

// Only the thanks go through translation; label, caption and address are the same in every
// language. The entries stand in the order of the strips.
QList<Credit> Credits() {
    return {
        {QStringLiteral("lblHLGoogle"), QStringLiteral("SVG"),
         QStringLiteral("https://www.w3.org/Graphics/SVG/"),
         QCoreApplication::translate(
             "AboutTexts", "Every picture of zelkTask was drawn for it in SVG, the open vector "
                           "format of the W3C.")},
        {QStringLiteral("lblHLSynapse1"), QStringLiteral("Qt"),
         QStringLiteral("https://www.qt.io/"),
         QCoreApplication::translate(
             "AboutTexts", "Qt, the toolkit behind the tray icon, the menus and every window.")},
        {QStringLiteral("lblHLSynapse2"), QStringLiteral("Unicode"),
         QStringLiteral("https://www.unicode.org/ucd/"),
         QCoreApplication::translate(
             "AboutTexts", "The Unicode Character Database, whose case folding table matches "
                           "names in any language.")},
        {QStringLiteral("lblHLSynapse"), QStringLiteral("GoogleTest"),
         QStringLiteral("https://github.com/google/googletest"),
         QCoreApplication::translate("AboutTexts",
                                     "GoogleTest, the framework that runs the tests of zelkTask.")},
    };
}
