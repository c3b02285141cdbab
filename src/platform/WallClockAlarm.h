#pragma once

// A wake-up at a moment of the wall clock. A plain timer counts the time that passes, so once
// the clock is set by hand, stepped by time synchronisation, or moved on while the machine
// slept, it rings at the wrong time of day; this one rings when the wall clock shows the
// moment, and also whenever the wall clock is set, so its owner can look at the clock again.

#include <QObject>

#include <cstdint>
#include <memory>

namespace zelk::platform {

class WallClockAlarm : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Rings once the wall clock reaches the moment, given in milliseconds since 1970-01-01
    // UTC; at once when it has passed already. Arming again replaces the moment.
    virtual void ArmAt(std::int64_t utcMilliseconds) = 0;

signals:
    // The moment has come, or the wall clock was set (which may have moved the moment near or
    // far). Either way the alarm is no longer armed: the owner looks at the clock and arms it
    // again.
    void Rang();
};

// The alarm of the system's wall clock.
std::unique_ptr<WallClockAlarm> CreateSystemWallClockAlarm();

} // namespace zelk::platform
