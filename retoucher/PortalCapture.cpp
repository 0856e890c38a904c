#include "PortalCapture.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QGuiApplication>
#include <QUrl>

#ifdef KELDORAN_HAS_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace keldoran {

namespace {

[[maybe_unused]] const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
[[maybe_unused]] const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

PortalCaptureSource::PortalCaptureSource(QObject* parent) : CaptureSource(parent) {}

bool PortalCaptureSource::available()
{
#ifdef KELDORAN_HAS_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    if (!bus.interface()->isServiceRegistered(kService).value()) return false;
    // The portal service may run without the screenshot interface.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
#else
    return false;
#endif
}

void PortalCaptureSource::start()
{
    pending_ = QImage();
    waiting_ = true;
#ifdef KELDORAN_HAS_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The request object's path is known before the call, so the answer
    // cannot come before we listen for it.
    const QString token = QStringLiteral("keldoran%1").arg(++serial_);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    if (!request_.isEmpty())
        bus.disconnect(kService, request_, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    request_ = request;
    bus.connect(kService, request_, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), true);
    call << QString() << options;
    bus.asyncCall(call);
#endif
}

void PortalCaptureSource::stop()
{
    waiting_ = false;
}

void PortalCaptureSource::response(uint code, const QVariantMap& results)
{
    if (!waiting_ || code != 0) return; // cancelled by the user: keep waiting
    const QString file = QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile();
    if (file.isEmpty()) return;
    QImage picture = qiro::Pictures::load(file);
    if (picture.isNull()) return;
    pending_ = std::move(picture);
    Q_EMIT arrived();
}

QImage PortalCaptureSource::take()
{
    return std::exchange(pending_, QImage());
}

DesktopCaptureSource::DesktopCaptureSource(QObject* parent)
    : CaptureSource(parent), clipboard_(new ClipboardCaptureSource(this)),
      wayland_(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
    if (wayland_ && PortalCaptureSource::available()) portal_ = new PortalCaptureSource(this);
    connect(clipboard_, &CaptureSource::arrived, this, &CaptureSource::arrived);
    if (portal_) connect(portal_, &CaptureSource::arrived, this, &CaptureSource::arrived);
}

void DesktopCaptureSource::start()
{
    clipboard_->start();
    if (portal_) portal_->start();
}

void DesktopCaptureSource::stop()
{
    clipboard_->stop();
    if (portal_) portal_->stop();
}

QImage DesktopCaptureSource::take()
{
    if (portal_) {
        QImage picture = portal_->take();
        if (!picture.isNull()) return picture;
    }
    return clipboard_->take();
}

QString DesktopCaptureSource::limitation() const
{
    // Wayland without the portal: only the clipboard, seen when the program
    // is back in front.
    return wayland_ && !portal_ ? qiro::msg(1400) : QString();
}

} // namespace keldoran
