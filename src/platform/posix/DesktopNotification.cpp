#include "DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QVariantMap>

namespace zelk::platform {

namespace {

// How long a message stays up, in milliseconds; -1 would leave it to the service.
constexpr int kShownForMs = 15000;
constexpr int kPictureSide = 64;

// The program's picture itself, in the service's "image-data" form (width, height, row
// length, alpha, bits per sample, samples per pixel, the RGBA bytes): the icon name alone
// shows a broken picture when the program is not installed where the icon theme looks.
QDBusArgument PictureData(const QIcon& icon) {
    const QImage picture =
        icon.pixmap(kPictureSide, kPictureSide)
            .toImage()
            .scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument data;
    data.beginStructure();
    data << picture.width() << picture.height() << static_cast<int>(picture.bytesPerLine()) << true
         << 8 << 4
         << QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                       static_cast<qsizetype>(picture.sizeInBytes()));
    data.endStructure();
    return data;
}

QDBusMessage ServiceCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

} // namespace

void ShowDesktopNotification(const QString& summary, const QString& body,
                             std::function<void()> failed, std::function<void(unsigned id)> shown) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        failed();
        return;
    }
    QDBusMessage notify = ServiceCall(QStringLiteral("Notify"));
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("zelktask")}};
    const QIcon picture = QGuiApplication::windowIcon();
    if (!picture.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(PictureData(picture)));
    notify << QStringLiteral("zelkTask") << 0u << QStringLiteral("zelktask") << summary << body
           << QStringList() << hints << kShownForMs;
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(notify), QCoreApplication::instance());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [failed = std::move(failed), shown = std::move(shown)](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<unsigned> reply = *call;
            if (reply.isError())
                failed();
            else if (shown)
                shown(reply.value());
            call->deleteLater();
        });
}

void CloseDesktopNotification(unsigned id) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage close = ServiceCall(QStringLiteral("CloseNotification"));
    close << id;
    // Nothing is left to do should the service not answer: the message goes by itself.
    bus.call(close, QDBus::NoBlock);
}

} // namespace zelk::platform
