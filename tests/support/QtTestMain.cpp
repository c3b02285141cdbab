// GoogleTest entry point for suites that need a QApplication (widgets run offscreen). A Qt
// warning that is not known platform noise fails the test that caused it. Widgets draw text in
// Liberation Sans (Debian's fonts-liberation, installed by the set-up), whatever the machine's
// fontconfig calls sans-serif, so a test that reads pixels of text sees the same glyphs
// everywhere.

#include "QtMessageGuard.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // A suite may give the offscreen platform options of its own (a screen of a given size).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen:")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QTemporaryDir runtimeDir;
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString testFont = QStringLiteral("Liberation Sans");
#ifdef ZELK_TEST_FONT_FOLDER
    const QDir fontFolder(QStringLiteral(ZELK_TEST_FONT_FOLDER));
    for (const QString& file : fontFolder.entryList({QStringLiteral("LiberationSans-*.ttf")}))
        QFontDatabase::addApplicationFont(fontFolder.filePath(file));
#endif
    if (!QFontDatabase::hasFamily(testFont)) {
        std::fprintf(stderr, "The widget tests draw in %s: install fonts-liberation.\n",
                     qPrintable(testFont));
        return EXIT_FAILURE;
    }
    QFont font = QApplication::font();
    font.setFamilies({testFont});
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    FailOnUnexpectedQtMessages();
    return RUN_ALL_TESTS();
}
