/*
 * Checks the wrapper around QSystemTrayIcon from both sides. Activation reasons are emitted on the
 * wrapped icon and the wrapper's Click and DoubleClick signals are gathered in a string, while
 * icon, hint and menu are set on the wrapper and read back from the wrapped icon. The kind of tray
 * is announced by a signal during Show, so a listener has to be connected before that call. Each
 * test makes its own TrayIcon, and the last one checks that the wrapped icon is destroyed with it.
 */
#include "TrayIcon.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zelk::platform::TrayIcon;
using Reason = QSystemTrayIcon::ActivationReason;

namespace {

struct Activation {
    const char* name;
    std::vector<Reason> reasons;
    std::string expected; // C = Click, D = DoubleClick, in the order emitted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Activation; without it a failure would print the parameter as raw bytes.
void PrintTo(const Activation& activation, std::ostream* out) {
    *out << activation.name;
}

class TrayIconActivations : public ::testing::TestWithParam<Activation> {};

TEST_P(TrayIconActivations, LeftAndMiddlePressesAreClicksAndADoubleClickFollowsItsSecond) {
    TrayIcon tray;
    std::string seen;
    QObject::connect(&tray, &TrayIcon::Click, [&] { seen += 'C'; });
    QObject::connect(&tray, &TrayIcon::DoubleClick, [&] { seen += 'D'; });
    // No event loop runs before the comparison, so the signals must come synchronously. For
    // Trigger then DoubleClick, the first adds C and the second adds C and D, which gives "CCD".
    for (const Reason reason : GetParam().reasons)
        emit tray.Native()->activated(reason);
    EXPECT_EQ(seen, GetParam().expected);
}

// On X11 Qt reports the first press of a double click as Trigger and the second as
// DoubleClick; a StatusNotifierItem host's secondary activation (the middle button) comes as
// MiddleClick.
INSTANTIATE_TEST_SUITE_P(
    Presses, TrayIconActivations,
    ::testing::Values(
        Activation{"Click", {QSystemTrayIcon::Trigger}, "C"},
        Activation{"DoubleClick", {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, "CCD"},
        Activation{"TwoClicks", {QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger}, "CC"},
        Activation{"RightButton", {QSystemTrayIcon::Context}, ""},
        Activation{"MiddleButton", {QSystemTrayIcon::MiddleClick}, "C"},
        Activation{"Unknown", {QSystemTrayIcon::Unknown}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrayIcon, SettingsReachTheWrappedIcon) {
    TrayIcon tray;
    QMenu menu;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);

    tray.SetIcon(icon);
    tray.SetHint("a hint");
    tray.SetPopupMenu(&menu);

    EXPECT_EQ(tray.Icon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(tray.Native()->icon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(tray.Native()->toolTip(), "a hint");
    EXPECT_EQ(tray.Native()->contextMenu(), &menu);
    // A list rather than a flag, so that a kind announced twice fails the comparison too.
    std::vector<zelk::platform::TrayKind> kinds;
    QObject::connect(&tray, &TrayIcon::KindKnown,
                     [&kinds](zelk::platform::TrayKind kind) { kinds.push_back(kind); });
    EXPECT_FALSE(tray.Kind()) << "the kind is known only once the icon shows";
    tray.Show();
    EXPECT_TRUE(tray.Native()->isVisible());
    // No session bus here: no StatusNotifierItem.
    EXPECT_EQ(kinds, std::vector<zelk::platform::TrayKind>{zelk::platform::TrayKind::Classic});
    tray.Hide();
    EXPECT_FALSE(tray.Native()->isVisible());
}

TEST(TrayIcon, WrappedIconGoesWithIt) {
    auto tray = std::make_unique<TrayIcon>();
    // QPointer becomes null when its object is destroyed, so it can be asked after the reset
    // without touching freed memory.
    const QPointer<QSystemTrayIcon> native = tray->Native();
    ASSERT_FALSE(native.isNull());
    tray.reset();
    EXPECT_TRUE(native.isNull());
}

} // namespace
