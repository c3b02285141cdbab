#include "DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariantMap>

namespace zelk::platform {

namespace {

// How long a message stays up, in milliseconds; -1 would leave it to the service.
constexpr int kShownForMs = 15000;

} // namespace

void ShowDesktopNotification(const QString& summary, const QString& body,
                             std::function<void()> failed) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        failed();
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("zelktask")}};
    notify << QStringLiteral("zelkTask") << 0u << QStringLiteral("zelktask") << summary << body
           << QStringList() << hints << kShownForMs;
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(notify), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [failed = std::move(failed)](QDBusPendingCallWatcher* call) {
                         if (call->isError())
                             failed();
                         call->deleteLater();
                     });
}

} // namespace zelk::platform
