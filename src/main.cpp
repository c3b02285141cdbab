// zelkTask: a task scheduler that lives in the notification area.

#include "CommandLine.h"
#include "ConfigLocation.h"
#include "DesktopSession.h"
#include "FocusStyle.h"
#include "InstanceChannel.h"
#include "InstanceLock.h"
#include "LockNotice.h"
#include "NoTrayNotice.h"
#include "ProgramFile.h"
#include "RequestRunner.h"
#include "SecondStart.h"
#include "SessionEnd.h"
#include "TerminationSignals.h"
#include "TrayIcon.h"
#include "UserLanguage.h"
#include "uMain.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const CommandLine commandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.kind != CommandLine::Kind::Run)
        return PrintAndEnd(commandLine, argc > 0 ? argv[0] : "zelktask");
    // Someone starting the program from a text console or an ssh session deserves a plain
    // sentence, not the core dump Qt leaves without a display.
    if (!zelk::platform::HasDesktopSession()) {
        std::fputs("zelkTask: no display: start it from a desktop session (DISPLAY or "
                   "WAYLAND_DISPLAY is not set).\n",
                   stderr);
        return 1;
    }

    QApplication::setApplicationName(QStringLiteral("zelkTask"));
    const std::string configFile = LocateConfigFile(zelk::platform::ProgramFilePath());
    zelk::platform::InstanceLock instanceLock(configFile);
    const StartDecision decision =
        MeetRunningCopy(commandLine.request, ProgramMeeting(instanceLock, configFile));
    if (!decision.run)
        return decision.exitCode;
    const auto composeLockNotice = [&configFile, &instanceLock] {
        return LockNotice::Compose(configFile, !instanceLock.LockPaths().empty(),
                                   instanceLock.Unusable(), instanceLock.OtherComputers());
    };
    // Before the user's language is loaded: lines on the terminal stay English.
    LockNotice::Print(composeLockNotice());
    // Caught from here on; one that comes during start-up ends the program once STARTUP is
    // done.
    zelk::platform::TerminationSignals terminationSignals;

    QApplication application(argc, argv);
    const UserLanguage userLanguage;
    // The window is never shown, so the program must not end when no window is open: only
    // Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setDesktopFileName(QStringLiteral("zelktask"));
    // The program's picture, carried by its windows and its desktop notifications wherever
    // it is installed.
    QApplication::setWindowIcon(LoadTrayPicture(TrayPicture::On));
    QApplication::setStyle(new FocusStyle);

    TfrmMain form;
    frmMain = &form;
    SessionEnd sessionEnd(terminationSignals, [&form] { form.actApplicationExitExecute(); });
    RequestRunner requests(FormCommands(form));
    // A channel beside each lock this copy holds: a later start reaches it through whichever
    // lock it finds held.
    std::vector<std::unique_ptr<zelk::platform::InstanceChannel>> channels;
    for (const std::string& channelPath : instanceLock.ChannelPaths()) {
        auto& channel = channels.emplace_back(std::make_unique<zelk::platform::InstanceChannel>(
            channelPath, requests.ChannelHandler()));
        // A copy on its way out takes no more requests: a later start then waits for it to
        // end, and runs.
        QObject::connect(&form, &TfrmMain::ShutDownBegun, channel.get(),
                         &zelk::platform::InstanceChannel::Close);
        // Only the holder of the lock may take the channel's place.
        if (!form.ShuttingDown() && !channel->Listen())
            std::fprintf(stderr,
                         "zelkTask: cannot open its channel %s; a later start cannot reach this "
                         "copy there.\n",
                         channelPath.c_str());
    }
    if (const LockNotice::Message notice = composeLockNotice(); !notice.summary.isEmpty())
        form.sysTray->ShowMessage(notice.summary, notice.body);
    // Qt puts the icon in place by itself once a tray appears; until then the schedule and the
    // file watch run without it.
    if (!form.sysTray->TrayAvailable())
        std::fputs("zelkTask: no notification area (system tray) is available yet; the schedule "
                   "runs, and the icon shows as soon as a tray starts.\n",
                   stderr);
    NoTrayNotice noTrayNotice(
        NoTrayNotice::ProgramDesktop([&form] { return form.sysTray->TrayAvailable(); }));
    requests.RunSoon(commandLine.request);
    const int result = QApplication::exec();
    frmMain = nullptr;
    return result;
}
