#include "DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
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
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("zelktask")}};
    const QIcon picture = QGuiApplication::windowIcon();
    if (!picture.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(PictureData(picture)));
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
