#pragma once
// Screen captures: "Capture d'écran" turns the capture watch on and the
// program steps aside; the next screen picture that arrives becomes either a
// numbered BMP file of the chosen folder (automatic saving) or the file
// "capture.bmp" of the images folder, opened in a new picture window.
//
// Where a picture comes from is one seam, CaptureSource: the clipboard
// (every desktop's screenshot key can copy there), the desktop's screenshot
// portal where there is one (PortalCapture.h), or a scripted source in tests. A source only
// ever gives a picture that arrived after start(), never an older one, and
// never makes one up: where the desktop allows no capture it says so once
// (limitation()) and keeps waiting for the clipboard.

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace keldoran {

// The automatic-saving settings and the counter.
class CaptureNaming {
public:
    static constexpr int kDefaultDigits = 4; // "0001"

    // The chosen folder (shared with the cutting window; the images folder
    // at first), the file name before the number, the numbering width, the
    // check box.
    QString folder;
    QString name;
    int digits = kDefaultDigits;
    bool automatic = false;

    // The dialog's "Valider": prefix := folder + "/" + name (doubled
    // separators reduced to one), counter := the start number, 1 when it is
    // not a positive whole number.
    void validate(const QString& startText);
    const QString& prefix() const { return prefix_; }
    int counter() const { return counter_; }

    // The file the next capture goes to. Automatic saving: the prefix (the
    // chosen folder when the dialog was never validated), the counter
    // zero-padded to the width (a wider number keeps all its digits) and
    // ".bmp"; the counter moves on. Otherwise "capture.bmp" of imagesFolder.
    QString nextPath(const QString& imagesFolder);

private:
    QString prefix_;
    int counter_ = 1;
};

// Where capture pictures come from.
class CaptureSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts waiting: only pictures arriving from now on count.
    virtual void start() = 0;
    virtual void stop() = 0;
    // The picture that arrived since start(), handed over once (null when
    // none yet).
    virtual QImage take() = 0;
    // What the desktop does not allow, to be told to the user once (empty
    // when nothing is missing).
    virtual QString limitation() const { return {}; }

Q_SIGNALS:
    // A picture is waiting for take().
    void arrived();
};

// A source fed by the test: deliver() plays a picture arriving.
class ScriptedCaptureSource : public CaptureSource {
    Q_OBJECT
public:
    using CaptureSource::CaptureSource;
    void start() override;
    void stop() override { waiting_ = false; }
    QImage take() override;
    void deliver(const QImage& picture);
    bool waiting() const { return waiting_; }
    int starts() const { return starts_; }

private:
    QImage pending_;
    bool waiting_ = false;
    int starts_ = 0;
};

// The clipboard: a picture put there after start() (by the desktop's
// screenshot key or any screenshot tool) is the capture. The picture on the
// clipboard when the watch starts is never taken.
class ClipboardCaptureSource : public CaptureSource {
    Q_OBJECT
public:
    explicit ClipboardCaptureSource(QObject* parent = nullptr);
    void start() override;
    void stop() override;
    QImage take() override;

private:
    void check();

    QImage pending_;
    QImage before_;
    bool waiting_ = false;
};

// The watch: while on, every tick (1000 ms) takes what the source has; one
// capture is written and the watch goes off.
class CaptureWatch : public QObject {
    Q_OBJECT
public:
    // source is taken over; imagesFolder is where "capture.bmp" goes.
    CaptureWatch(std::unique_ptr<CaptureSource> source, QString imagesFolder,
                 QObject* parent = nullptr);

    CaptureNaming& naming() { return naming_; }
    CaptureSource& source() { return *source_; }
    bool isOn() const { return on_; }
    QTimer& timer() { return timer_; }

    // "Capture d'écran" and "Interrompre la capture".
    void turnOn();
    void turnOff();
    // One tick of the watch (the timer calls it).
    void tick();

    // Writes a picture as the next capture file; the path, or empty and
    // error on failure.
    QString write(const QImage& picture, QString* error = nullptr);

Q_SIGNALS:
    // A capture was written to path; openIt when it is to be opened in a
    // new picture window (automatic saving off).
    void captured(const QString& path, bool openIt);
    // Taking or writing the capture failed (message 78 is shown).
    void failed(const QString& reason);
    // The source's limitation, told once per run.
    void limited(const QString& text);

private:
    std::unique_ptr<CaptureSource> source_;
    QString imagesFolder_;
    CaptureNaming naming_;
    QTimer timer_;
    bool on_ = false;
    bool told_ = false;
};

} // namespace keldoran
