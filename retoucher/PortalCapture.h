#pragma once
// The capture sources of a real desktop: the clipboard everywhere, and on
// Wayland the desktop's screenshot portal (org.freedesktop.portal.Screenshot
// over the session bus) when there is one. Where Wayland offers no portal
// the user is told once that the capture comes through the clipboard when
// the program is back in front, and the clipboard is still watched; nothing
// is ever made up.

#include "Captures.h"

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

// The clipboard, and on Wayland the portal when there is one.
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
    bool wayland_ = false;
};

} // namespace keldoran
