/*
 * Turns request words and Request values into calls on a set of stored commands. A word from the
 * channel is answered by Consider and later comes to CarryOut, which asks Consider once more;
 * RunSoon then queues the request on the event loop and Run makes the call. The exiting_ flag ties
 * these steps together: RunSoon sets it and Consider reads it.
 */
#include "RequestRunner.h"

#include "DesktopNotification.h"
#include "TrayIcon.h"
#include "uMain.h"

#include <QTimer>

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

ProgramCommands FormCommands(TfrmMain& form) {
    // The commands that use the form hold a reference to it, so the form must outlive them and the
    // runner that takes them.
    return ProgramCommands{
        .openEditor = [&form] { form.actApplicationSettingsExecute(); },
        .openFileWatch = [&form] { form.actApplicationFileWatchExecute(); },
        .toggle = [&form] { form.actToggleEnableExecute(); },
        .exit = [&form] { form.actApplicationExitExecute(); },
        .tasksEnabled = [&form] { return form.SchedulerEnabled; },
        .trayShown = [&form] { return form.sysTray->TrayAvailable(); },
        .notify =
            [](const QString& summary, const QString& body) {
                // The fallback keeps its own copy of the summary, so it does not depend on the
                // caller's string.
                zelk::platform::ShowDesktopNotification(summary, body, [summary] {
                    std::fprintf(stderr, "zelkTask: %s\n", qPrintable(summary));
                });
            },
    };
}

RequestRunner::RequestRunner(ProgramCommands commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands)) {}

zelk::platform::InstanceChannel::Answer RequestRunner::Consider(const std::string& word) const {
    using Answer = zelk::platform::InstanceChannel::Answer;
    // Checked before exiting_, so a word that names no request is answered Unknown even while an
    // Exit is under way.
    if (!RequestFromWord(word))
        return Answer::Unknown;
    return exiting_ ? Answer::Exiting : Answer::Accepted;
}

void RequestRunner::CarryOut(const std::string& word) {
    // An Exit may have been queued since the word was answered; a switch accepted before it is
    // then dropped here.
    if (const std::optional<Request> request = RequestFromWord(word);
        request && Consider(word) == zelk::platform::InstanceChannel::Answer::Accepted)
        RunSoon(*request);
}

zelk::platform::InstanceChannel::Handler RequestRunner::ChannelHandler() {
    return {
        .answer = [this](const std::string& word) { return Consider(word); },
        .carryOut = [this](const std::string& word) { CarryOut(word); },
    };
}

void RequestRunner::RunSoon(Request request) {
    if (request == Request::None)
        return;
    // Set when the Exit is queued, not when it runs, so a word that arrives in between is already
    // turned away.
    if (request == Request::Exit)
        exiting_ = true;
    // With this object as the timer's context, the call is dropped if the runner is destroyed
    // first.
    QTimer::singleShot(0, this, [this, request] {
        // An exception must not pass into Qt's event loop, so a failed command ends here as a line
        // on standard error.
        try {
            Run(request);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zelkTask: the request '%s' failed: %s\n",
                         std::string(RequestWord(request)).c_str(), error.what());
        }
    });
}

void RequestRunner::Run(Request request) {
    switch (request) {
    case Request::None:
        break;
    case Request::Editor:
        commands_.openEditor();
        break;
    case Request::FileWatch:
        commands_.openFileWatch();
        break;
    case Request::Toggle:
        commands_.toggle();
        if (commands_.trayShown())
            break;
        // Asked after the toggle, so the notice tells the new state.
        if (commands_.tasksEnabled())
            commands_.notify(tr("zelkTask: tasks are on"),
                             tr("Tasks run at their set times and the file watch acts again."));
        else
            commands_.notify(tr("zelkTask: tasks are off"),
                             tr("No task runs until tasks are switched on again (Toggle Tasks)."));
        break;
    case Request::Exit:
        commands_.exit();
        break;
    }
}
