#pragma once

// Shared ground of the tray window suites: a private per-user settings folder, a fixed clock,
// and two ways to see launches: a launcher that records what it is asked to open, for tests
// that must know exactly what was launched and that nothing else was, and task scripts that
// leave marks of their start, for tests of real launches.

#include "FakeWallClockAlarm.h"
#include "FileSystem.h"
#include "MarkingScript.h"
#include "ProgramFile.h"
#include "QtPrinters.h"
#include "RecordingLauncher.h"
#include "TrayIcon.h"
#include "TrayNotice.h"
#include "UserSettingsFolder.h"
#include "uMain.h"

#include <QAction>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TfrmMainTestAccess {
public:
    static void RunEvent(TfrmMain& form, const QString& event) { form.RunEvent(event); }
};

inline void PrintTo(TrayPicture picture, std::ostream* out) {
    switch (picture) {
    case TrayPicture::On:
        *out << "imgOn";
        break;
    case TrayPicture::Off:
        *out << "imgOff";
        break;
    case TrayPicture::Run:
        *out << "imgRun";
        break;
    }
}

// Wednesday 13 March 2024, ISO week 11: the clock never moves, so no timed event fires.
inline QDateTime FixedNow() {
    return QDateTime(QDate(2024, 3, 13), QTime(10, 7, 30));
}

// That clock, with an alarm that never rings.
inline WallClock FixedClock() {
    return {.now = FixedNow, .newAlarm = [] { return std::make_unique<FakeWallClockAlarm>(); }};
}

inline int ImageIndex(const QAction* action) {
    return action->property("ImageIndex").toInt();
}

inline const TrayNotice& Notice(const TfrmMain& form) {
    return *form.findChild<TrayNotice*>(QStringLiteral("trayNotice"));
}

// A numbered list section as the program writes it.
inline QByteArray Section(const QByteArray& name, const QStringList& entries) {
    QByteArray text = "[" + name + "]\r\nCount=" + QByteArray::number(entries.size()) + "\r\n";
    for (int index = 0; index < entries.size(); ++index)
        text += QByteArray::number(index + 1) + "=" + entries[index].toUtf8() + "\r\n";
    return text + "\r\n";
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        const std::filesystem::path program = zelk::platform::ProgramFilePath();
        ASSERT_FALSE(zelk::platform::FileExists((program.parent_path() / "Zelk.cfg").string()))
            << "a Zelk.cfg beside the test program would be used in place of the test's own";
        SetConfigHome(Path("config"));
        ASSERT_TRUE(QDir().mkpath(ConfigFolder()));
        ASSERT_TRUE(QDir().mkpath(Path("my tasks")));
        ASSERT_TRUE(QDir().mkpath(Path("marks")));
    }

    void TearDown() override {
        // Launched scripts may still be ending, and Windows removes no folder a process works in.
        QElapsedTimer waited;
        waited.start();
        while (!QDir(temp_.path()).removeRecursively() && waited.elapsed() < 10000)
            QThread::msleep(50);
    }

public:
    QString Path(const QString& name) const { return temp_.filePath(name); }
    void SetConfigHome(const QString& folder) {
        configHome_ = QDir::toNativeSeparators(folder);
        if (settingsFolder_)
            settingsFolder_->Set(configHome_.toStdString());
        else
            settingsFolder_ =
                std::make_unique<zelk::test::UserSettingsFolder>(configHome_.toStdString());
    }
    // As the program spells them.
    QString ConfigFolder() const { return configHome_ + QDir::separator() + "Zelk"; }
    QString ConfigPath() const { return ConfigFolder() + QDir::separator() + "Zelk.cfg"; }

    void WriteConfig(const QByteArray& bytes) const {
        QFile file(ConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray ReadConfig() const {
        QFile file(ConfigPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<TfrmMain> Start() { return std::make_unique<TfrmMain>(FixedClock()); }
    // The tray window with the recording launcher, which outlives it.
    std::unique_ptr<TfrmMain> StartRecording() {
        return std::make_unique<TfrmMain>(FixedClock(), launcher);
    }

    // Where a task of this name would lie; nothing is created there.
    std::string TaskPath(const QString& name) const {
        return Path("my tasks/" + name + ".sh").toStdString();
    }
    std::vector<std::string> TaskPaths(const QStringList& names) const {
        std::vector<std::string> paths;
        for (const QString& name : names)
            paths.push_back(TaskPath(name));
        return paths;
    }
    QString TaskEntry(const QString& name) const { return QString::fromStdString(TaskPath(name)); }

    // A script, in a folder whose name holds a blank, that marks its start when it runs.
    QString Task(const QString& name) const {
        return QString::fromStdString(
            zelk::test::WriteMarkingScript(QDir::toNativeSeparators(Path("my tasks")).toStdString(),
                                           name.toStdString(), MarksFolder()));
    }

    // The names of the tasks that ran, in the order they were started as far as their marks
    // tell. Waits until at least `expected` have reported, for at most ten seconds.
    QStringList LaunchedTasks(int expected) const {
        QElapsedTimer waited;
        waited.start();
        std::vector<std::string> marks;
        for (;;) {
            marks = zelk::test::ReadMarks(MarksFolder());
            if (static_cast<int>(marks.size()) >= expected || waited.elapsed() > 10000)
                break;
            QThread::msleep(20);
        }
        QStringList names;
        for (const std::string& name : marks)
            names.append(QString::fromStdString(name));
        return names;
    }

    static void ExpectSwitchShown(const TfrmMain& form, bool on) {
        EXPECT_EQ(form.SchedulerEnabled, on);
        EXPECT_EQ(form.CurrentTrayPicture(), on ? TrayPicture::On : TrayPicture::Off);
        EXPECT_EQ(form.sysTray->Icon().cacheKey(), (on ? form.imgOn : form.imgOff).cacheKey());
        EXPECT_EQ(form.actToggleEnable->isChecked(), on);
        EXPECT_EQ(ImageIndex(form.actToggleEnable), on ? 8 : 7);
        EXPECT_EQ(form.actToggleEnable->icon().cacheKey(),
                  form.ilSimpleTask_22px.at(on ? 8 : 7).cacheKey());
    }

    RecordingLauncher launcher;

private:
    std::string MarksFolder() const {
        return QDir::toNativeSeparators(Path("marks")).toStdString();
    }

    QTemporaryDir temp_;
    QString configHome_;
    std::unique_ptr<zelk::test::UserSettingsFolder> settingsFolder_;
};
