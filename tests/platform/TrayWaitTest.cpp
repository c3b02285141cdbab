// The tray question waits, on a platform without an XEmbed tray (offscreen here, as Wayland),
// until a StatusNotifierItem watcher with a host is on the session bus; the tray icon is made
// then, with what was set on it before. A private bus (dbus-daemon) and a watcher of the
// test's own stand in for the desktop's.

#include "TrayWait.h"
#include "EnvGuard.h"
#include "TrayIcon.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

constexpr int kGenerousMs = 10000;

// The watcher's object on the bus.
class WatcherObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    explicit WatcherObject(bool withHost) : hostRegistered_(withHost) {}

    bool HostRegistered() const { return hostRegistered_.load(); }
    static int ProtocolVersion() { return 0; }

    // A tray host registers with the watcher, which announces it; called in the object's
    // thread, the only one Qt relays its signals to the bus from.
    void RegisterHost() {
        hostRegistered_ = true;
        emit StatusNotifierHostRegistered();
    }

public slots:
    void RegisterStatusNotifierItem(const QString& /*service*/) {}
    void RegisterStatusNotifierHost(const QString& /*service*/) {}

signals:
    void StatusNotifierHostRegistered();

private:
    std::atomic<bool> hostRegistered_;
};

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// A StatusNotifierWatcher as a desktop's tray runs it, on a connection of its own and in a
// thread of its own, so that it answers while the program waits for its answer.
class FakeWatcher {
public:
    FakeWatcher() = default;
    FakeWatcher(const FakeWatcher&) = delete;
    FakeWatcher& operator=(const FakeWatcher&) = delete;

    // Puts the watcher on the bus at `address`, with or without a host registered.
    void Start(const QString& address, bool withHost) {
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-watcher")));
        object_ = new WatcherObject(withHost);
        ASSERT_TRUE(bus_->registerObject(QStringLiteral("/StatusNotifierWatcher"), object_,
                                         QDBusConnection::ExportAllContents));
        // Qt makes the object's adaptor as its child here, so it moves along.
        object_->moveToThread(&thread_);
        thread_.start();
        ASSERT_TRUE(bus_->registerService(kWatcherService));
    }

    void RegisterHost() {
        QMetaObject::invokeMethod(object_, [object = object_] { object->RegisterHost(); });
    }

    ~FakeWatcher() {
        if (!bus_)
            return;
        bus_->unregisterService(kWatcherService);
        QMetaObject::invokeMethod(
            object_, [object = object_] { delete object; }, Qt::BlockingQueuedConnection);
        const QString name = bus_->name();
        bus_.reset();
        QDBusConnection::disconnectFromBus(name);
        thread_.quit();
        thread_.wait();
    }

private:
    QThread thread_;
    std::unique_ptr<QDBusConnection> bus_;
    WatcherObject* object_ = nullptr;
};

// A private session bus for the whole test program: Qt connects to the session bus once.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (daemon_.waitForReadyRead(kGenerousMs))
            address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
        env_.set("DBUS_SESSION_BUS_ADDRESS", address_.toStdString());
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
    zelk::test::EnvGuard env_;
};

class TrayWait : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bus_ = new PrivateBus; }
    static void TearDownTestSuite() {
        delete bus_;
        bus_ = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(bus_->Address().isEmpty()) << "dbus-daemon gave no address";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        ASSERT_FALSE(QDBusConnection::sessionBus()
                         .interface()
                         ->isServiceRegistered(kWatcherService)
                         .value());
    }

    // Lets the bus carry everything sent so far, so that a call not made now will not be.
    static void SettleBus() {
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("x.y"));
        QTest::qWait(200);
    }

    static PrivateBus* bus_;
    FakeWatcher watcher_;
};

PrivateBus* TrayWait::bus_ = nullptr;

TEST_F(TrayWait, ATrayAlreadyOnTheBusAnswersAtOnce) {
    watcher_.Start(bus_->Address(), true);
    QObject context;
    int calls = 0;
    zelk::platform::WhenTrayMayBeAsked(&context, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    SettleBus();
    EXPECT_EQ(calls, 1);
}

TEST_F(TrayWait, TheQuestionWaitsForTheWatcherAndItsHost) {
    QObject context;
    int calls = 0;
    zelk::platform::WhenTrayMayBeAsked(&context, [&] { ++calls; });
    SettleBus();
    EXPECT_EQ(calls, 0) << "answered with no tray on the bus";

    watcher_.Start(bus_->Address(), false);
    SettleBus();
    EXPECT_EQ(calls, 0) << "answered while the watcher had no host";

    watcher_.RegisterHost();
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, kGenerousMs));
    SettleBus();
    EXPECT_EQ(calls, 1);
}

// A watcher on the bus means a tray on its way, whether or not a host has registered yet.
TEST_F(TrayWait, ATrayIsOnItsWayWhileItsWatcherIsOnTheBus) {
    EXPECT_FALSE(zelk::platform::TrayOnItsWay());
    watcher_.Start(bus_->Address(), false);
    EXPECT_TRUE(zelk::platform::TrayOnItsWay());
}

// Qt serves a StatusNotifierItem from a bus connection named after the item, with the
// program's process number, and the item at /StatusNotifierItem; the offscreen platform makes
// no such icon, so the test serves one itself. A connection without the item, or another
// program's item name, is no StatusNotifierItem of the program.
TEST_F(TrayWait, AnItemServedUnderTheProgramsItemNameIsAStatusNotifierItem) {
    const qint64 pid = QCoreApplication::applicationPid();
    EXPECT_FALSE(zelk::platform::IconIsStatusNotifierItem());
    QObject item;
    for (const qint64 owner : {pid + 1, pid}) {
        const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(owner);
        QDBusConnection connection = QDBusConnection::connectToBus(bus_->Address(), name);
        ASSERT_TRUE(connection.isConnected());
        EXPECT_FALSE(zelk::platform::IconIsStatusNotifierItem()) << "no item served yet";
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/StatusNotifierItem"), &item));
        EXPECT_EQ(zelk::platform::IconIsStatusNotifierItem(), owner == pid);
        connection.unregisterObject(QStringLiteral("/StatusNotifierItem"));
        QDBusConnection::disconnectFromBus(name);
    }
}

TEST_F(TrayWait, NothingIsCalledOnceTheContextIsGone) {
    int calls = 0;
    {
        QObject context;
        zelk::platform::WhenTrayMayBeAsked(&context, [&] { ++calls; });
    }
    watcher_.Start(bus_->Address(), true);
    SettleBus();
    EXPECT_EQ(calls, 0);
}

// The last in the program to ask Qt about the tray: Qt keeps its first answer.
TEST_F(TrayWait, TheIconIsMadeWhenTheTrayComesWithWhatWasSetBefore) {
    zelk::platform::TrayIcon tray;
    QMenu menu;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    tray.SetIcon(icon);
    tray.SetHint(QStringLiteral("a hint"));
    tray.SetPopupMenu(&menu);
    tray.Show();
    SettleBus();
    EXPECT_EQ(tray.Native(), nullptr) << "the icon was made with no tray on the bus";
    EXPECT_FALSE(tray.TrayAvailable());
    EXPECT_EQ(tray.Icon().cacheKey(), icon.cacheKey());

    watcher_.Start(bus_->Address(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.Native() != nullptr; }, kGenerousMs));
    EXPECT_EQ(tray.Native()->icon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(tray.Native()->toolTip(), "a hint");
    EXPECT_EQ(tray.Native()->contextMenu(), &menu);
    EXPECT_TRUE(tray.Native()->isVisible());
}

} // namespace

#include "TrayWaitTest.moc"
