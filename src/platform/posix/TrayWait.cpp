#include "TrayWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QObject>
#include <QString>

#include <utility>

namespace zelk::platform {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that does not answer within this time counts as no tray for now.
constexpr int kCallTimeoutMs = 5000;

// Follows the session bus until a StatusNotifierItem watcher is there and a host (the tray
// that draws the items) has registered with it: Qt counts a D-Bus tray only then. A watcher
// that comes without a host is asked again when it announces one.
class TrayBusWait : public QObject {
    Q_OBJECT
public:
    TrayBusWait(const QDBusConnection& bus, std::function<void()> ready, QObject* parent)
        : QObject(parent), bus_(bus), ready_(std::move(ready)) {
        auto* watcher = new QDBusServiceWatcher(kWatcherService, bus_,
                                                QDBusServiceWatcher::WatchForRegistration, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayBusWait::Check);
        bus_.connect(kWatcherService, kWatcherPath, kWatcherService,
                     QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Check()));
    }

    ~TrayBusWait() override {
        bus_.disconnect(kWatcherService, kWatcherPath, kWatcherService,
                        QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Check()));
    }

    TrayBusWait(const TrayBusWait&) = delete;
    TrayBusWait& operator=(const TrayBusWait&) = delete;

    // True when the watcher is on the bus and says a host has registered.
    bool TrayOnBus() const {
        if (!bus_.interface()->isServiceRegistered(kWatcherService).value())
            return false;
        QDBusMessage question = QDBusMessage::createMethodCall(
            kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        question << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        const QDBusMessage answer = bus_.call(question, QDBus::Block, kCallTimeoutMs);
        return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
               answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    }

public slots:
    void Check() {
        if (!ready_ || !TrayOnBus())
            return;
        // Once only: the watcher stays behind and is let go on the next turn.
        const std::function<void()> ready = std::exchange(ready_, nullptr);
        deleteLater();
        ready();
    }

private:
    QDBusConnection bus_;
    std::function<void()> ready_;
};

} // namespace

bool TrayOnItsWay() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(kWatcherService).value();
}

// Qt (as KDE's own tray item) serves each item on a bus connection of its own, named after the
// item: org.kde.StatusNotifierItem-PID-N, N counting the program's items from 1, with the
// item's object at /StatusNotifierItem. Asking the connections by name stays in the process.
bool IconIsStatusNotifierItem() {
    constexpr int kItemsLookedFor = 16;
    const QString itemName =
        QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid());
    for (int item = 1; item <= kItemsLookedFor; ++item) {
        const QDBusConnection connection(itemName.arg(item));
        if (connection.isConnected() &&
            connection.objectRegisteredAt(QStringLiteral("/StatusNotifierItem")) != nullptr)
            return true;
    }
    return false;
}

void WhenTrayMayBeAsked(QObject* context, std::function<void()> ready) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Qt falls back to XEmbed on X11; without a session bus no StatusNotifierItem tray can come.
    if (QGuiApplication::platformName() == QLatin1String("xcb") || !bus.isConnected()) {
        ready();
        return;
    }
    // Watching first and looking then leaves no moment in which the watcher could come unseen.
    auto* wait = new TrayBusWait(bus, std::move(ready), context);
    wait->Check();
}

} // namespace zelk::platform

#include "TrayWait.moc"
