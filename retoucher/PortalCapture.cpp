/*
 * Gathers screenshots from the desktop in three ways behind one CaptureSource interface. The
 * portal source sends a D-Bus Screenshot request and loads the file named in its Response signal.
 * The X11 source grabs the Print key on the root window and captures every screen when take() runs
 * after a press. DesktopCaptureSource owns the sources that are available and forwards their
 * arrived() signals. Its take() asks the portal, then the Print key, then the clipboard. start()
 * must come before any picture can arrive, and stop() makes late answers count for nothing.
 */
#include "PortalCapture.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QGuiApplication>
#include <QUrl>

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>

#ifdef KELDORAN_HAS_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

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
    // value() blocks until the bus answers whether the name is registered.
    if (!bus.interface()->isServiceRegistered(kService).value()) return false;
    // The portal service may run without the screenshot interface.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    // Waits at most 2000 ms. Any error reply, such as an unknown interface, counts as unavailable.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
#else
    return false;
#endif
}

void PortalCaptureSource::start()
{
    pending_ = QImage();
    // Set even without D-Bus, where no response can ever come.
    waiting_ = true;
#ifdef KELDORAN_HAS_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The request object's path is known before the call, so the answer
    // cannot come before we listen for it.
    const QString token = QStringLiteral("keldoran%1").arg(++serial_);
    // The unique bus name ":1.42" becomes "1_42", the sender part of the portal's request path.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    // Without this, the slot would also receive the Response of the previous request.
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
    // An empty parent window string, then the options carrying the token.
    call << QString() << options;
    // The method's own reply is ignored; the picture comes only through the Response signal.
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
    // toLocalFile() is empty for a non-file URI, so such an answer is dropped like a missing one.
    const QString file = QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile();
    if (file.isEmpty()) return;
    QImage picture = qiro::Pictures::load(file);
    if (picture.isNull()) return;
    pending_ = std::move(picture);
    Q_EMIT arrived();
}

QImage PortalCaptureSource::take()
{
    // Hands out the picture once; a second take() returns null until another response arrives.
    return std::exchange(pending_, QImage());
}

// ---- X11 Print key ---------------------------------------------------------

namespace {

#ifdef KELDORAN_HAS_XCB
xcb_connection_t* x11Connection()
{
    // Null when there is no GUI application or the platform is not X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The first screen's root window, or 0 when the setup lists no screens.
    return it.rem ? it.data->root : 0;
}

// The key code that gives the Print keysym (0xff61), 0 when none does.
unsigned printKeycode(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    // X11 keycodes lie between 8 and 255, so the count fits the uint8_t of the request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!reply) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    // The keysym table holds count rows of per entries each; the first keycode with Print in any
    // column wins.
    const int per = reply->keysyms_per_keycode;
    unsigned found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int j = 0; j < per; ++j)
            if (syms[k * per + j] == 0xff61) {
                found = unsigned(setup->min_keycode + k);
                break;
            }
    // xcb replies are malloc'd, so they are freed with free().
    std::free(reply);
    return found;
}
#endif

} // namespace

X11PrintKeyCaptureSource::X11PrintKeyCaptureSource(QObject* parent) : CaptureSource(parent)
{
    // The filter sees every native event from construction on, but it acts only while grabbed_ is
    // set.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PrintKeyCaptureSource::~X11PrintKeyCaptureSource()
{
    release();
    // The application may already be gone at destruction, and then there is no filter to remove.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11PrintKeyCaptureSource::available()
{
#ifdef KELDORAN_HAS_XCB
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11Connection();
#else
    return false;
#endif
}

void X11PrintKeyCaptureSource::start()
{
    seen_ = false;
#ifdef KELDORAN_HAS_XCB
    xcb_connection_t* c = x11Connection();
    // A second start() while grabbed does not grab the key again.
    if (!c || grabbed_) return;
    // The keycode is looked up once and kept for later grabs.
    if (!keycode_) keycode_ = printKeycode(c);
    if (!keycode_) return;
    // XCB_MOD_MASK_ANY catches Print with any modifiers. The checked request reports a refused
    // grab right away instead of as an asynchronous error.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(c, 1, rootWindow(c), XCB_MOD_MASK_ANY, xcb_keycode_t(keycode_),
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
        std::free(error); // the desktop holds the key: its tool copies to the clipboard
        return;
    }
    grabbed_ = true;
#endif
}

void X11PrintKeyCaptureSource::release()
{
#ifdef KELDORAN_HAS_XCB
    if (!grabbed_) return;
    if (xcb_connection_t* c = x11Connection()) {
        xcb_ungrab_key(c, xcb_keycode_t(keycode_), rootWindow(c), XCB_MOD_MASK_ANY);
        // The ungrab expects no reply, so it is flushed to reach the server at once.
        xcb_flush(c);
    }
#endif
    grabbed_ = false;
}

void X11PrintKeyCaptureSource::stop()
{
    release();
    seen_ = false;
}

bool X11PrintKeyCaptureSource::nativeEventFilter(const QByteArray& eventType, void* message,
                                                 qintptr*)
{
#ifdef KELDORAN_HAS_XCB
    if (!grabbed_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking 0x80 drops the bit X sets on events sent with SendEvent, so those match too.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != keycode_) return false;
    seen_ = true;
    Q_EMIT arrived();
    // Returning true consumes the press so Qt does not handle it again.
    return true;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

QImage X11PrintKeyCaptureSource::grabScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return {};
    QRect all;
    for (const QScreen* s : screens)
        all = all.united(s->geometry());
    // Black fill shows wherever the union of screens is not covered, such as below a shorter
    // screen.
    QImage picture(all.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen* s : screens)
        painter.drawPixmap(s->geometry().topLeft() - all.topLeft(), s->grabWindow(0));
    painter.end();
    return picture;
}

QImage X11PrintKeyCaptureSource::take()
{
    // The screens are grabbed only at take(), not at the key press, and clearing seen_ makes one
    // press give one picture.
    if (!seen_) return {};
    seen_ = false;
    return grabScreens();
}

// ---- The desktop -------------------------------------------------------------

DesktopCaptureSource::DesktopCaptureSource(QObject* parent)
    : CaptureSource(parent), clipboard_(new ClipboardCaptureSource(this)),
      wayland_(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
    // The portal is used only on Wayland, even where an X11 session also offers it.
    if (wayland_ && PortalCaptureSource::available()) portal_ = new PortalCaptureSource(this);
    if (X11PrintKeyCaptureSource::available()) printKey_ = new X11PrintKeyCaptureSource(this);
    // Every child's arrival is forwarded, so the listener needs only this object.
    connect(clipboard_, &CaptureSource::arrived, this, &CaptureSource::arrived);
    if (portal_) connect(portal_, &CaptureSource::arrived, this, &CaptureSource::arrived);
    if (printKey_) connect(printKey_, &CaptureSource::arrived, this, &CaptureSource::arrived);
}

void DesktopCaptureSource::start()
{
    clipboard_->start();
    if (portal_) portal_->start();
    if (printKey_) printKey_->start();
}

void DesktopCaptureSource::stop()
{
    clipboard_->stop();
    if (portal_) portal_->stop();
    if (printKey_) printKey_->stop();
}

QImage DesktopCaptureSource::take()
{
    // A source with nothing pending returns null and the next is asked; the clipboard comes last.
    for (CaptureSource* source :
         {static_cast<CaptureSource*>(portal_), static_cast<CaptureSource*>(printKey_)}) {
        if (!source) continue;
        QImage picture = source->take();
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
