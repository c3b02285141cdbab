// The test main's message guard: Qt's warnings fail the running test, its known offscreen
// noise and its debug output do not.

#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(QtMessageGuard, WarningsAndCriticalMessagesFailTheTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("zelk test warning"),
                            "unexpected Qt message: zelk test warning");
    EXPECT_NONFATAL_FAILURE(qCritical("zelk test critical"),
                            "unexpected Qt message: zelk test critical");
}

TEST(QtMessageGuard, WarningOfQtItselfFailsTheTest) {
    // Qt warns about a widget resized beyond its largest size.
    EXPECT_NONFATAL_FAILURE(
        {
            QWidget widget;
            widget.setMaximumSize(-1, -1);
        },
        "unexpected Qt message");
}

TEST(QtMessageGuard, KnownOffscreenNoiseAndDebugOutputPass) {
    qWarning("This plugin does not support raise()");
    qDebug("zelk test debug output");
    qInfo("zelk test information");
}

} // namespace
