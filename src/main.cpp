// zelkTask: a task scheduler that lives in the notification area.

#include "ConfigLocation.h"
#include "DesktopSession.h"
#include "InstanceLock.h"
#include "ProgramFile.h"
#include "SessionEnd.h"
#include "TerminationSignals.h"
#include "uMain.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <cstdio>
#include <string>

namespace {

// False when another copy already runs on the same configuration file; this one must then end
// before it runs, launches or writes anything.
bool TakeInstanceLock(zelk::platform::InstanceLock& lock, const std::string& configFile) {
    switch (lock.TryTake()) {
    case zelk::platform::InstanceLock::Outcome::Taken:
        return true;
    case zelk::platform::InstanceLock::Outcome::HeldByOther:
        std::fprintf(stderr,
                     "zelkTask is already running with %s (process %lld); this copy ends.\n",
                     configFile.c_str(), static_cast<long long>(lock.Holder()));
        return false;
    case zelk::platform::InstanceLock::Outcome::NoLock:
        std::fprintf(stderr,
                     "zelkTask: cannot make its lock file %s; it runs without checking for "
                     "another copy on the same configuration.\n",
                     lock.LockPath().empty() ? "(no private folder of this user)"
                                             : lock.LockPath().c_str());
        return true;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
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
    if (!TakeInstanceLock(instanceLock, configFile))
        return 0;
    // Caught from here on; one that comes during start-up ends the program once STARTUP is
    // done.
    zelk::platform::TerminationSignals terminationSignals;

    QApplication application(argc, argv);
    // The window is never shown, so the program must not end when no window is open: only
    // Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setDesktopFileName(QStringLiteral("zelktask"));

    TfrmMain form;
    frmMain = &form;
    SessionEnd sessionEnd(terminationSignals, [&form] { form.actApplicationExitExecute(); });
    // Qt puts the icon in place by itself once a tray appears; until then the schedule and the
    // file watch run without it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        std::fputs("zelkTask: no notification area (system tray) is available yet; the schedule "
                   "runs, and the icon shows as soon as a tray starts.\n",
                   stderr);
    const int result = QApplication::exec();
    frmMain = nullptr;
    return result;
}
