// zelkTask: a task scheduler that lives in the notification area.

#include "uMain.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts with a core dump when it finds no display; someone starting the program from a
// text console or an ssh session deserves a plain sentence instead.
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("zelkTask: no display: start it from a desktop session (DISPLAY or "
                   "WAYLAND_DISPLAY is not set).\n",
                   stderr);
        return 1;
    }

    QApplication application(argc, argv);
    // The window is never shown, so the program must not end when no window is open: only
    // Exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("zelkTask"));
    QApplication::setDesktopFileName(QStringLiteral("zelktask"));

    TfrmMain form;
    frmMain = &form;
    const int result = QApplication::exec();
    frmMain = nullptr;
    return result;
}
