// A start meeting the copy that may already run: it runs, hands its request over, waits for a
// copy on its way in or out, or ends, as the lock and the channel answer. The lock, the
// channel and the clock are played by a script.

#include "SecondStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Delivery = zelk::platform::InstanceChannel::Delivery;
using Outcome = zelk::platform::InstanceLock::Outcome;
using namespace std::chrono_literals;

// One start: the lock and the channel answer in the order given, the last answer over and
// over; every pause moves the clock on by a tenth of a second.
class ScriptedMeeting {
public:
    ScriptedMeeting(std::vector<Outcome> locks, std::vector<Delivery> deliveries,
                    std::vector<long long> holders = {4242})
        : locks_(std::move(locks)), deliveries_(std::move(deliveries)),
          holders_(std::move(holders)) {}

    Meeting meeting() {
        return Meeting{
            .takeLock = [this] { return next(locks_, lockTries_); },
            .releaseLock = [this] { ++releases_; },
            .holder = [this] { return next(holders_, holderAsks_); },
            .send =
                [this](const std::string& word) {
                    words_.push_back(word);
                    return next(deliveries_, sends_);
                },
            .pause = [this] { now_ += 100ms; },
            .now = [this] { return now_; },
            .say = [this](const std::string& line) { lines_.push_back(line); },
            .configFile = "/home/someone/.config/Zelk/Zelk.cfg",
        };
    }

    Meeting::Clock::duration waited() const { return now_ - Meeting::Clock::time_point(); }

    int releases_ = 0;
    std::vector<std::string> words_;
    std::vector<std::string> lines_;

private:
    template <typename T>
    static T next(const std::vector<T>& answers, std::size_t& tries) {
        return answers.at(std::min(tries++, answers.size() - 1));
    }

    std::vector<Outcome> locks_;
    std::vector<Delivery> deliveries_;
    std::vector<long long> holders_;
    std::size_t lockTries_ = 0;
    std::size_t holderAsks_ = 0;
    std::size_t sends_ = 0;
    Meeting::Clock::time_point now_;
};

struct Case {
    const char* what;
    Request request;
    std::vector<Outcome> locks;
    std::vector<Delivery> deliveries;
    bool runs;
    int exitCode;
    const char* says; // a part of the one line it prints; empty when it runs without a word
    int releases;     // how often it let go of a lock it took only to look
    // The process ids of the lock's holder, as they are asked for.
    std::vector<long long> holders = {4242};
};

const Outcome kTaken = Outcome::Taken;
const Outcome kHeld = Outcome::HeldByOther;

const Case kCases[] = {
    {"no copy runs: a plain start runs",
     Request::None,
     {kTaken},
     {Delivery::Delivered},
     true,
     0,
     "",
     0},
    {"a copy runs: the schedule editor goes to it",
     Request::None,
     {kHeld},
     {Delivery::Delivered},
     false,
     0,
     "the request 'editor' went to that copy",
     0},
    {"a copy on its way out: a plain start waits for its end and runs",
     Request::None,
     {kHeld, kHeld, kHeld, kHeld, kTaken},
     {Delivery::Exiting, Delivery::NoListener},
     true,
     0,
     "",
     0},
    {"a switch held the lock a moment: a plain start runs all the same",
     Request::None,
     {kHeld, kTaken},
     {Delivery::NoListener},
     true,
     0,
     "",
     0},
    {"a copy still starting: the request goes to it once it listens",
     Request::Toggle,
     {kHeld},
     {Delivery::NoListener, Delivery::NoListener, Delivery::Delivered},
     false,
     0,
     "the request 'toggle' went to that copy",
     0},
    // An autostart wrapper must not count a start that gave up as a success.
    {"a copy that neither listens nor ends",
     Request::None,
     {kHeld},
     {Delivery::NoListener},
     false,
     1,
     "neither answers nor ends",
     0},
    {"a copy that refuses",
     Request::Toggle,
     {kHeld},
     {Delivery::Refused},
     false,
     1,
     "it refused the request",
     0},
    {"a copy that cannot be reached",
     Request::None,
     {kHeld},
     {Delivery::Unavailable},
     false,
     1,
     "it cannot be reached",
     0},
    {"a copy that refuses a plain start's request",
     Request::None,
     {kHeld},
     {Delivery::Refused},
     false,
     1,
     "it refused the request",
     0},
    {"a system without a channel: a plain start meets the copy and ends",
     Request::None,
     {kHeld},
     {Delivery::NoChannel},
     false,
     0,
     "(process 4242); this copy ends",
     0},
    {"a system without a channel: a switch was not carried out",
     Request::Toggle,
     {kHeld},
     {Delivery::NoChannel},
     false,
     1,
     "(process 4242); this copy ends",
     0},
    {"a switch with no copy running",
     Request::Toggle,
     {kTaken},
     {Delivery::Delivered},
     false,
     1,
     "is not running with /home/someone/.config/Zelk/Zelk.cfg; nothing to switch",
     1},
    {"an Exit with no copy running",
     Request::Exit,
     {kTaken},
     {Delivery::Delivered},
     false,
     1,
     "nothing to end",
     1},
    {"an Exit returns once the copy has ended",
     Request::Exit,
     {kHeld, kHeld, kHeld, kTaken},
     {Delivery::Delivered},
     false,
     0,
     "(process 4242), has ended",
     1},
    {"an Exit to a copy that does not end",
     Request::Exit,
     {kHeld},
     {Delivery::Delivered},
     false,
     1,
     "has not ended within 30 s",
     0},
    {"an Exit that meets a copy on its way out",
     Request::Exit,
     {kHeld, kHeld, kTaken},
     {Delivery::Exiting, Delivery::NoListener},
     false,
     0,
     "has ended",
     1},
    // A plain start came in between, took the lock once the copy had ended, and runs.
    {"an Exit returns once the copy has ended, though a new copy holds the lock",
     Request::Exit,
     {kHeld},
     {Delivery::Delivered},
     false,
     0,
     "(process 4242), has ended",
     0,
     {4242, 4242, 4242, 5151}},
    {"an Exit that met a copy on its way out, and a new copy holding the lock",
     Request::Exit,
     {kHeld},
     {Delivery::NoListener, Delivery::Delivered},
     false,
     0,
     "(process 4242), has ended",
     0,
     {4242, 5151}},
    // The lock never keeps the schedule from running; the program tells the user.
    {"no place can hold the lock: a plain start runs",
     Request::None,
     {Outcome::NoLock},
     {Delivery::Delivered},
     true,
     0,
     "",
     0},
    {"no place can hold the lock: a switch reaches no copy",
     Request::Toggle,
     {Outcome::NoLock},
     {Delivery::Delivered},
     false,
     1,
     "no running copy can be reached with /home/someone/.config/Zelk/Zelk.cfg; nothing to switch",
     0},
};

TEST(MeetRunningCopy, RunsHandsOverWaitsOrEnds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScriptedMeeting script(c.locks, c.deliveries, c.holders);
        const StartDecision decision = MeetRunningCopy(c.request, script.meeting());
        EXPECT_EQ(decision.run, c.runs);
        if (!c.runs) {
            EXPECT_EQ(decision.exitCode, c.exitCode);
        }
        EXPECT_EQ(script.releases_, c.releases);
        if (std::string(c.says).empty()) {
            EXPECT_TRUE(script.lines_.empty()) << script.lines_.front();
        } else {
            ASSERT_EQ(script.lines_.size(), 1u);
            EXPECT_NE(script.lines_[0].find(c.says), std::string::npos) << script.lines_[0];
        }
        // No wait goes on past the bound for a copy on its way in or out.
        EXPECT_LE(script.waited(), kChangeOverBound + 100ms);
    }
}

// A copy that neither listens nor ends is given the whole bound, not cut short: it may be
// launching a long STARTUP or SHUTDOWN list.
TEST(MeetRunningCopy, ACopyOnItsWayInOrOutIsGivenTheWholeBound) {
    for (const Request request : {Request::None, Request::Exit}) {
        ScriptedMeeting script(
            {kHeld}, {request == Request::Exit ? Delivery::Delivered : Delivery::NoListener});
        EXPECT_FALSE(MeetRunningCopy(request, script.meeting()).run);
        EXPECT_GE(script.waited(), kChangeOverBound);
    }
    ScriptedMeeting plain({kHeld}, {Delivery::NoListener});
    MeetRunningCopy(Request::None, plain.meeting());
    EXPECT_TRUE(std::all_of(plain.words_.begin(), plain.words_.end(),
                            [](const std::string& word) { return word == "editor"; }));
    EXPECT_GT(plain.words_.size(), 1u) << "the channel was not asked again";
}

} // namespace
