// Requests in the running copy: known words are taken and carried out on the next turn of
// the event loop, others refused; once an Exit is under way nothing more is taken; a switch
// on a desktop without a tray is told in a notification that says which way it went.

#include "RequestRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = zelk::platform::InstanceChannel::Answer;

class RequestRunnerTest : public ::testing::Test {
protected:
    ProgramCommands commands() {
        return ProgramCommands{
            .openEditor = [this] { done_.push_back("editor"); },
            .openFileWatch = [this] { done_.push_back("file-watch"); },
            .toggle =
                [this] {
                    enabled_ = !enabled_;
                    done_.push_back("toggle");
                },
            .exit = [this] { done_.push_back("exit"); },
            .tasksEnabled = [this] { return enabled_; },
            .trayShown = [this] { return trayShown_; },
            .notify = [this](const QString& summary,
                             const QString&) { notified_.push_back(summary.toStdString()); },
        };
    }

    std::vector<std::string> done_;
    std::vector<std::string> notified_;
    bool enabled_ = true;
    bool trayShown_ = false;
};

TEST_F(RequestRunnerTest, KnownWordsAreTakenAndCarriedOutAfterTheAnswer) {
    RequestRunner runner(commands());
    const zelk::platform::InstanceChannel::Handler handler = runner.ChannelHandler();
    for (const char* word : {"editor", "file-watch", "toggle", "exit"})
        EXPECT_EQ(handler.answer(word), Answer::Accepted) << word;
    for (const char* word : {"", "Editor", "--editor", "version", "help", "toggle "})
        EXPECT_EQ(handler.answer(word), Answer::Unknown) << word;
    EXPECT_TRUE(done_.empty()) << "carried out when it was only answered";
    for (const char* word : {"editor", "file-watch", "exit"})
        handler.carryOut(word);
    EXPECT_TRUE(done_.empty()) << "carried out before the caller was answered";
    QCoreApplication::processEvents();
    EXPECT_EQ(done_, (std::vector<std::string>{"editor", "file-watch", "exit"}));

    runner.RunSoon(Request::None);
    QCoreApplication::processEvents();
    EXPECT_EQ(done_.size(), 3u);
}

// Between an Exit and the end of the program, a later start hears that this copy is on its
// way out, so it waits for the end and runs instead of handing its request to a copy that
// will never carry it out.
TEST_F(RequestRunnerTest, OnceAnExitIsUnderWayNothingMoreIsTaken) {
    RequestRunner runner(commands());
    const zelk::platform::InstanceChannel::Handler handler = runner.ChannelHandler();
    EXPECT_EQ(handler.answer("toggle"), Answer::Accepted);
    handler.carryOut("exit");
    for (const char* word : {"editor", "toggle", "exit"})
        EXPECT_EQ(handler.answer(word), Answer::Exiting) << word;
    EXPECT_EQ(handler.answer("unheard-of"), Answer::Unknown);
    // The switch was accepted before the Exit, and confirmed after it.
    handler.carryOut("toggle");
    QCoreApplication::processEvents();
    EXPECT_EQ(done_, std::vector<std::string>{"exit"});
}

TEST_F(RequestRunnerTest, ASwitchWithoutATrayIsToldWhichWayItWent) {
    RequestRunner runner(commands());
    runner.RunSoon(Request::Toggle);
    runner.RunSoon(Request::Toggle);
    QCoreApplication::processEvents();
    ASSERT_EQ(notified_.size(), 2u);
    EXPECT_NE(notified_[0].find("off"), std::string::npos) << notified_[0];
    EXPECT_NE(notified_[1].find("on"), std::string::npos) << notified_[1];

    trayShown_ = true;
    runner.RunSoon(Request::Toggle);
    QCoreApplication::processEvents();
    EXPECT_EQ(notified_.size(), 2u) << "the tray icon shows the switch already";
    EXPECT_EQ(done_, (std::vector<std::string>{"toggle", "toggle", "toggle"}));
}

} // namespace
