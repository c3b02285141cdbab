#include "QtMessageGuard.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// The beginnings of messages that the offscreen platform gives for any program.
const QLatin1String kOffscreenNoise[] = {
    // A tray icon looks for the platform's tray window; offscreen has none to watch.
    QLatin1String("QObject::connect: No such signal "
                  "QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)"),
    // Requests to a window manager (raise, size hints) that a platform without one ignores.
    QLatin1String("This plugin does not support "),
};

QtMessageHandler printMessage = nullptr;

void FailOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (printMessage != nullptr)
        printMessage(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    for (const QLatin1String& noise : kOffscreenNoise) {
        if (message.startsWith(noise))
            return;
    }
    ADD_FAILURE() << "unexpected Qt message: " << message.toStdString();
}

} // namespace

void FailOnUnexpectedQtMessages() {
    printMessage = qInstallMessageHandler(FailOnMessage);
}
