// Requests in the running copy: known words are taken and carried out on the next turn of
// the event loop, others refused; a switch on a desktop without a tray is told in a
// notification that says which way it went.

#include "RequestRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    for (const char* word : {"editor", "file-watch", "exit"})
        EXPECT_TRUE(runner.Accept(word)) << word;
    for (const char* word : {"", "Editor", "--editor", "version", "help", "toggle "})
        EXPECT_FALSE(runner.Accept(word)) << word;
    EXPECT_TRUE(done_.empty()) << "carried out before the caller was answered";
    QCoreApplication::processEvents();
    EXPECT_EQ(done_, (std::vector<std::string>{"editor", "file-watch", "exit"}));

    runner.RunSoon(Request::None);
    QCoreApplication::processEvents();
    EXPECT_EQ(done_.size(), 3u);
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
