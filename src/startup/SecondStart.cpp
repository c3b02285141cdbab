/*
 * Decides whether a start runs the program or ends, by going round a loop over the lock and the
 * channel to its holder. Each pass of MeetRunningCopy tries the lock first and sends the request
 * only when another copy holds it. A holder that does not listen, or is exiting, leads to a pause
 * and another pass within a time bound; a delivered Exit goes on to awaitEnd, which polls the same
 * lock. The outside world is reached through the functions in Meeting, which ProgramMeeting binds
 * to the real lock, channel and clock.
 */
#include "SecondStart.h"

#include <cstdio>
#include <optional>
#include <thread>

namespace {

using zelk::platform::InstanceChannel;
using zelk::platform::InstanceLock;
using Delivery = InstanceChannel::Delivery;
using Outcome = InstanceLock::Outcome;

// Against the 30 s of kChangeOverBound this allows about 300 tries at most, fewer when the sends
// themselves take time.
constexpr auto kRetryEvery = std::chrono::milliseconds(100);
// Given to each Send separately, so it does not limit a pass over several channels as a whole.
constexpr int kAnswerTimeoutMs = 5000;

std::string copyOf(const Meeting& meeting, long long holder) {
    return "zelkTask is already running with " + meeting.configFile + " (process " +
           std::to_string(holder) + ")";
}

std::string endedLine(const Meeting& meeting, long long holder) {
    return "zelkTask, which ran with " + meeting.configFile + " (process " +
           std::to_string(holder) + "), has ended.";
}

StartDecision nothingRuns(Request request, const Meeting& meeting) {
    // Callers come here only with a Toggle or an Exit, so whatever is not a Toggle is worded as an
    // Exit.
    meeting.say("zelkTask is not running with " + meeting.configFile + "; nothing to " +
                (request == Request::Toggle ? "switch" : "end") + ".");
    return {false, 1};
}

// After HeldByOther: whether the lock is now held by another copy than the one asked to end
// (a start that came after its end), so that one has ended.
bool heldByAnotherCopy(const Meeting& meeting, long long holder) {
    // An unknown process (0) proves no change: 4100 before and 4200 now means another copy, 4100
    // before and 0 now does not.
    const long long now = meeting.holder();
    return holder != 0 && now != 0 && now != holder;
}

// The copy took an Exit: its lock is let go when it has ended.
StartDecision awaitEnd(const Meeting& meeting, long long holder) {
    const Meeting::Clock::time_point deadline = meeting.now() + kChangeOverBound;
    for (;;) {
        // The lock is tried before the deadline is looked at, so a copy that ends during the last
        // pause still counts as ended.
        const Outcome outcome = meeting.takeLock();
        if (outcome == Outcome::Taken ||
            (outcome == Outcome::HeldByOther && heldByAnotherCopy(meeting, holder))) {
            // Taking the lock was only the test for the end. This start does not run, so the lock
            // is given back; when a newer copy holds it, there is nothing to release.
            if (outcome == Outcome::Taken)
                meeting.releaseLock();
            meeting.say(endedLine(meeting, holder));
            return {false, 0};
        }
        if (outcome == Outcome::NoLock || meeting.now() >= deadline) {
            meeting.say(copyOf(meeting, holder) + "; it took the request 'exit' but has not " +
                        "ended within " + std::to_string(kChangeOverBound.count()) + " s.");
            return {false, 1};
        }
        meeting.pause();
    }
}

} // namespace

bool NeedsRunningCopy(Request request) {
    return request == Request::Toggle || request == Request::Exit;
}

StartDecision MeetRunningCopy(Request request, const Meeting& meeting) {
    // From here on a plain start counts as Editor, which needs no running copy, so a free lock
    // lets it run.
    const Request asked = request == Request::None ? Request::Editor : request;
    const std::string word(RequestWord(asked));
    // Since when the holder has neither listened nor ended.
    std::optional<Meeting::Clock::time_point> waitingSince;
    // Kept from pass to pass: when the lock changes hands, the messages and heldByAnotherCopy need
    // the process met earlier.
    long long holder = 0;
    for (;;) {
        switch (meeting.takeLock()) {
        case Outcome::Taken:
            if (!NeedsRunningCopy(asked))
                return {true, 0};
            // A switch or an Exit took the lock only to learn that no copy holds it, and must not
            // keep it from the next start.
            meeting.releaseLock();
            // An Exit that met a copy on its way out has what it asked for.
            if (waitingSince && asked == Request::Exit) {
                meeting.say(endedLine(meeting, holder));
                return {false, 0};
            }
            return nothingRuns(asked, meeting);
        case Outcome::NoLock:
            if (!NeedsRunningCopy(asked))
                return {true, 0};
            meeting.say("zelkTask has no place for its lock, so no running copy can be reached "
                        "with " +
                        meeting.configFile + "; nothing to " +
                        (asked == Request::Toggle ? "switch" : "end") + ".");
            return {false, 1};
        case Outcome::HeldByOther:
            break;
        }
        // An Exit that met a copy on its way out, and now finds a copy that started after it.
        if (waitingSince && asked == Request::Exit && heldByAnotherCopy(meeting, holder)) {
            meeting.say(endedLine(meeting, holder));
            return {false, 0};
        }
        // Read after the comparison above, which needs the value of the earlier pass.
        holder = meeting.holder();
        switch (meeting.send(word)) {
        case Delivery::Delivered:
            // Delivered says only that the copy took the request; an Exit is done when the copy
            // has ended.
            if (asked == Request::Exit)
                return awaitEnd(meeting, holder);
            meeting.say(copyOf(meeting, holder) + "; the request '" + word +
                        "' went to that copy.");
            return {false, 0};
        case Delivery::Refused:
            meeting.say(copyOf(meeting, holder) + ", but it refused the request; this copy ends.");
            return {false, 1};
        case Delivery::NoChannel:
            // Where the system has no channel, meeting the running copy is all a start can do.
            meeting.say(copyOf(meeting, holder) + "; this copy ends.");
            return {false, NeedsRunningCopy(asked) ? 1 : 0};
        case Delivery::Unavailable:
            meeting.say(copyOf(meeting, holder) + ", but it cannot be reached; this copy ends.");
            return {false, 1};
        case Delivery::NoListener:
        case Delivery::Exiting:
            // Set at the first such answer and not set back, so NoListener and Exiting share one
            // bound: first met at 0 s, the start gives up at the first such answer from 30 s on.
            if (!waitingSince)
                waitingSince = meeting.now();
            else if (meeting.now() - *waitingSince >= kChangeOverBound) {
                meeting.say(copyOf(meeting, holder) +
                            ", but it neither answers nor ends; this copy ends.");
                return {false, 1};
            }
            // The break below leaves only the switch, so the next pass begins with the lock again:
            // if the holder has ended by then, a plain start takes the lock and runs.
            meeting.pause();
            break;
        }
    }
}

Meeting ProgramMeeting(InstanceLock& lock, const std::string& configFile) {
    // The functions refer to the caller's lock, which must outlive the Meeting; the path of the
    // configuration file is copied.
    return Meeting{
        .takeLock = [&lock] { return lock.TryTake(); },
        .releaseLock = [&lock] { lock.Release(); },
        .holder = [&lock] { return static_cast<long long>(lock.Holder()); },
        .send =
            [&lock](const std::string& word) {
                // Stays the result when there is no channel path at all, so MeetRunningCopy waits
                // and tries again.
                Delivery delivery = Delivery::NoListener;
                // The first result other than NoListener ends the search, so a request that one
                // channel delivered is not sent to the next as well.
                for (const std::string& channel : lock.HolderChannelPaths())
                    if ((delivery = InstanceChannel::Send(channel, word, kAnswerTimeoutMs)) !=
                        Delivery::NoListener)
                        break;
                return delivery;
            },
        .pause = [] { std::this_thread::sleep_for(kRetryEvery); },
        .now = [] { return Meeting::Clock::now(); },
        .say = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); },
        .configFile = configFile,
    };
}
