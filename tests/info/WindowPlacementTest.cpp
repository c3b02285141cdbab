// Where the program's dialogs are placed: nowhere on Wayland, whose compositor places every
// window; on the screen elsewhere.

#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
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

} // namespace
