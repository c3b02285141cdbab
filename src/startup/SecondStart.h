#pragma once

// A start meets the copy that may already run on the same configuration file. When none runs,
// this start takes the one-copy lock and runs; when one runs, the request (the schedule editor
// for a plain start) goes to that copy over its channel, and this one ends without running,
// launching or writing anything. A copy that holds the lock but does not listen is on its way
// in (its channel opens after its own start-up) or on its way out (it stops listening as soon
// as Exit begins): a start waits for it to listen or to end, and then hands over or runs.

#include "CommandLine.h"
#include "InstanceChannel.h"
#include "InstanceLock.h"

#include <chrono>
#include <functional>
#include <string>

// The longest wait for a copy on its way in or out: its STARTUP or SHUTDOWN tasks are launched
// and, on the way out, followed by one second's pause.
inline constexpr std::chrono::seconds kChangeOverBound{30};

// What a start meets a running copy with.
struct Meeting {
    using Clock = std::chrono::steady_clock;

    std::function<zelk::platform::InstanceLock::Outcome()> takeLock;
    std::function<void()> releaseLock;
    // After the lock was found held: the holder's process id, 0 when unknown.
    std::function<long long()> holder;
    // Hands a request word to the copy that holds the lock, at each channel beside a lock found
    // held until one listens.
    std::function<zelk::platform::InstanceChannel::Delivery(const std::string& word)> send;
    // Waits a moment before the lock and the channel are tried again.
    std::function<void()> pause;
    std::function<Clock::time_point()> now;
    // Tells the user what happened, one line.
    std::function<void(const std::string& line)> say;
    std::string configFile;
};

// The program's own meeting: the lock, the channels beside it, the steady clock and standard
// error.
Meeting ProgramMeeting(zelk::platform::InstanceLock& lock, const std::string& configFile);

struct StartDecision {
    bool run = false; // true: this start holds the lock and runs the program
    int exitCode = 0; // the exit code when it does not run
};

// Decides whether this start runs. It does not when another copy took its request (0), when
// that copy refused it, cannot be reached, or neither listens nor ends (1: the request was not
// carried out), or when a switch or an Exit finds no copy running (1). Where the system has no
// channel, a plain start that found a copy running ends with 0. A plain start that no
// place can hold a lock for runs all the same (the lock must never keep the schedule from
// running; the caller tells the user); a switch or an Exit then ends with 1, as no copy could
// be reached anyway. An Exit that got through waits for the copy to end (kChangeOverBound at
// most) and gives 0 once it has, 1 when it is still running.
StartDecision MeetRunningCopy(Request request, const Meeting& meeting);

// True for requests that make no sense without a running copy.
bool NeedsRunningCopy(Request request);
