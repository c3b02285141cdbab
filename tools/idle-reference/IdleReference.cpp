// The least a tray program of zelkTask's design costs at rest: one tray icon, showing the same
// picture, and one timer that wakes it every 500 ms, as the event clock does. Nothing else.
// scripts/measure-idle.sh runs it beside zelkTask and compares the two.

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QSystemTrayIcon icon(QIcon(QStringLiteral(":/pictures/tray/on.svg")));
    icon.show();

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(500);
    return QApplication::exec();
}
