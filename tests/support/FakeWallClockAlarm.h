#pragma once

// The wall-clock alarm for in-process tests, whose clock is the test's own: it only keeps the
// moment it was armed for, and rings when the test says the clock got there, was set or woke
// from sleep.

#include "WallClockAlarm.h"

#include <cstdint>
#include <optional>

class FakeWallClockAlarm : public zelk::platform::WallClockAlarm {
public:
    void ArmAt(std::int64_t utcMilliseconds) override { armedFor = utcMilliseconds; }

    // As the system's alarm rings: the moment is used up.
    void Ring() {
        armedFor.reset();
        emit Rang();
    }

    std::optional<std::int64_t> armedFor;
};
