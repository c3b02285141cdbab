// The system's wall-clock alarm rings from the event loop at the moment it is armed for.

#include "WallClockAlarm.h"

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using zelk::platform::CreateSystemWallClockAlarm;
using zelk::platform::WallClockAlarm;

TEST(WallClockAlarmTest, RingsOnceAtTheMomentArmed) {
    const auto alarm = CreateSystemWallClockAlarm();
    // The spy is connected before the alarm is armed, so no ring can be missed. Its wait runs an
    // event loop, which the alarm needs in order to ring.
    QSignalSpy rang(alarm.get(), &WallClockAlarm::Rang);
    const qint64 moment = QDateTime::currentMSecsSinceEpoch() + 300;
    alarm->ArmAt(moment);
    ASSERT_TRUE(rang.wait(10000));
    EXPECT_GE(QDateTime::currentMSecsSinceEpoch(), moment) << "rang early";
    // Here a timeout is the success: 700 ms without another ring.
    EXPECT_FALSE(rang.wait(700)) << "rang again";
    EXPECT_EQ(rang.count(), 1);
}

TEST(WallClockAlarmTest, MomentPassedRingsAtOnce) {
    const auto alarm = CreateSystemWallClockAlarm();
    QSignalSpy rang(alarm.get(), &WallClockAlarm::Rang);
    // A minute in the past: the alarm must still ring, not drop the moment as missed.
    alarm->ArmAt(QDateTime::currentMSecsSinceEpoch() - 60000);
    EXPECT_TRUE(rang.wait(10000));
}

TEST(WallClockAlarmTest, ArmingAgainReplacesTheMoment) {
    const auto alarm = CreateSystemWallClockAlarm();
    QSignalSpy rang(alarm.get(), &WallClockAlarm::Rang);
    alarm->ArmAt(QDateTime::currentMSecsSinceEpoch() + 200);
    alarm->ArmAt(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
    // Waits well past the first moment at 200 ms, while the one that replaced it is an hour away.
    EXPECT_FALSE(rang.wait(1000)) << "rang at the moment replaced";
}

} // namespace
