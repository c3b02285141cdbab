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
    return ProgramCommands{
        .openEditor = [&form] { form.actApplicationSettingsExecute(); },
        .openFileWatch = [&form] { form.actApplicationFileWatchExecute(); },
        .toggle = [&form] { form.actToggleEnableExecute(); },
        .exit = [&form] { form.actApplicationExitExecute(); },
        .tasksEnabled = [&form] { return form.SchedulerEnabled; },
        .trayShown = [&form] { return form.sysTray->TrayAvailable(); },
        .notify =
            [](const QString& summary, const QString& body) {
                zelk::platform::ShowDesktopNotification(summary, body, [summary] {
                    std::fprintf(stderr, "zelkTask: %s\n", qPrintable(summary));
                });
            },
    };
}

RequestRunner::RequestRunner(ProgramCommands commands, QObject* parent)
    : QObject(parent), commands_(std::move(commands)) {}

bool RequestRunner::Accept(const std::string& word) {
    const std::optional<Request> request = RequestFromWord(word);
    if (!request)
        return false;
    RunSoon(*request);
    return true;
}

void RequestRunner::RunSoon(Request request) {
    if (request == Request::None)
        return;
    QTimer::singleShot(0, this, [this, request] {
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
