// Where the program's dialogs are placed: nowhere on Wayland, whose compositor places every
// window; on the screen elsewhere. A resizable window fits its screen with its frame: the
// title bar and border a window manager draws around it, which it draws only some time after
// the window is shown, count too.

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Platform {
    const char* name;
    bool placesWindows;
};

void PrintTo(const Platform& platform, std::ostream* out) {
    *out << platform.name;
}

class WindowPlacementPlatforms : public ::testing::TestWithParam<Platform> {};

TEST_P(WindowPlacementPlatforms, OnlyAWaylandClientLeavesItsWindowsWhereTheyAre) {
    EXPECT_EQ(CanPlaceWindows(QString::fromLatin1(GetParam().name)), GetParam().placesWindows);
}

INSTANTIATE_TEST_SUITE_P(Names, WindowPlacementPlatforms,
                         ::testing::Values(Platform{"xcb", true}, Platform{"windows", true},
                                           Platform{"offscreen", true}, Platform{"wayland", false},
                                           Platform{"wayland-egl", false},
                                           Platform{"wayland-xcomposite-glx", false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& letter : name)
                                 if (letter == '-')
                                     letter = '_';
                             return name;
                         });

// The offscreen platform places windows as X11 and Windows do.
TEST(WindowPlacement, AWindowThatSticksOutIsMovedBackOnScreen) {
    QWidget window;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.setGeometry(area.right() - 50, area.bottom() - 40, 200, 150);
    window.show();
    KeepOnScreen(&window);
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << "the window stays at " << window.frameGeometry().x() << ","
        << window.frameGeometry().y();
}

struct SizeCase {
    const char* name;
    QSize size;
    QMargins frame;
    QSize minimum;
    QSize area;
    QSize fitted;
};

class FittedSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FittedSizeTest, TheWindowAndItsFrameFitTheArea) {
    const SizeCase& with = GetParam();
    EXPECT_EQ(FittedSize(with.size, with.frame, with.minimum, with.area), with.fitted);
}

// The schedule editor's designed size on screens of 1280 × 800 at 150 % and at 100 %, under a
// title bar 21 pixels high and a border of 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, FittedSizeTest,
    ::testing::Values(
        SizeCase{"LargeScreenKeepsTheDesignedSize",
                 {807, 558},
                 {1, 21, 1, 1},
                 {400, 300},
                 {1280, 800},
                 {807, 558}},
        SizeCase{"LargeTextLeavesRoomForTheFrame",
                 {807, 558},
                 {1, 21, 1, 1},
                 {400, 300},
                 {853, 533},
                 {807, 511}},
        SizeCase{"NarrowScreenTakesTheFrameOffTheWidth",
                 {807, 558},
                 {4, 30, 4, 4},
                 {400, 300},
                 {800, 600},
                 {792, 558}},
        SizeCase{
            "NeverBelowTheMinimum", {807, 558}, {1, 21, 1, 1}, {600, 520}, {853, 533}, {807, 520}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A window is fitted as it is shown, before its window manager has framed it: room is left
// for a frame to come, so that its buttons at the bottom are not pushed off the screen.
TEST(FitWithFrameOnScreenTest, AWindowNotFramedYetLeavesRoomForAFrame) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.size());
    window.move(area.topLeft());
    ASSERT_EQ(window.frameGeometry(), window.geometry()) << "not framed yet";
    FitWithFrameOnScreen(&window);
    EXPECT_LE(window.width() + 2 * 4, area.width());
    EXPECT_LE(window.height() + 20 + 4, area.height()) << "room for a title bar and a border";
    EXPECT_TRUE(area.contains(window.geometry()));
}

// Once shown and framed, the window with its frame lies in the available area.
TEST(FitWithFrameOnScreenTest, AFramedWindowLiesWhollyOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.size() + QSize(100, 100));
    window.move(area.topLeft() + QPoint(50, 50));
    FitWithFrameOnScreen(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    FitWithFrameOnScreen(&window);
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

} // namespace
