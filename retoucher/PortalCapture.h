#pragma once
// The capture sources of a real desktop: the clipboard everywhere, and on
// Wayland the desktop's screenshot portal (org.freedesktop.portal.Screenshot
// over the session bus) when there is one. Where Wayland offers no portal
// the user is told once that the capture comes through the clipboard when
// the program is back in front, and the clipboard is still watched; nothing
// is ever made up.

#include "Captures.h"

#include <QAbstractNativeEventFilter>
#include <QVariantMap>

namespace keldoran {

// The screenshot portal: start() asks the desktop for a screenshot (the
// desktop shows its own choice of screen or area); the file it answers with
// is read as the capture.
class PortalCaptureSource : public CaptureSource {
    Q_OBJECT
public:
    explicit PortalCaptureSource(QObject* parent = nullptr);
    // Whether the session bus offers the screenshot portal (false where the
    // programs were built without D-Bus).
    static bool available();

    void start() override;
    void stop() override;
    QImage take() override;

private Q_SLOTS:
    void response(uint code, const QVariantMap& results);

private:
    QImage pending_;
    QString request_;
    bool waiting_ = false;
    int serial_ = 0;
};

// X11: while the watch is on, the Print key is grabbed on the root window;
// when it is pressed every screen is grabbed into one picture. Where another
// client (the desktop) holds the key already the grab is refused and the
// source stays silent (the desktop's own screenshot tool then copies to the
// clipboard).
class X11PrintKeyCaptureSource : public CaptureSource, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11PrintKeyCaptureSource(QObject* parent = nullptr);
    ~X11PrintKeyCaptureSource() override;
    // Whether the programs run on X11 with the key grab built in.
    static bool available();

    void start() override;
    void stop() override;
    QImage take() override;
    // Whether the key is held by this source now.
    bool grabbed() const { return grabbed_; }
    // Every screen in one picture, laid out as the desktop lays them.
    static QImage grabScreens();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void release();

    unsigned keycode_ = 0;
    bool grabbed_ = false;
    bool seen_ = false;
};

// The clipboard; on X11 the Print key too; on Wayland the portal when there
// is one.
class DesktopCaptureSource : public CaptureSource {
    Q_OBJECT
public:
    explicit DesktopCaptureSource(QObject* parent = nullptr);
    void start() override;
    void stop() override;
    QImage take() override;
    QString limitation() const override;

private:
    ClipboardCaptureSource* clipboard_;
    PortalCaptureSource* portal_ = nullptr;
    X11PrintKeyCaptureSource* printKey_ = nullptr;
    bool wayland_ = false;
};

} // namespace keldoran
