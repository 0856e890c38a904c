/*
 * Turns a screen picture into a capture file. CaptureWatch::turnOn starts the source and a
 * one-second timer. Each tick asks the source for a picture; the first one turns the watch off, is
 * converted to 24-bit, written as BMP to the path CaptureNaming gives, and reported by captured or
 * failed. Each source keeps at most one pending picture and hands it over once through take(). The
 * clipboard source also keeps the picture it found at start() and never takes that one.
 */
#include "Captures.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

namespace keldoran {

// ---- Naming ----------------------------------------------------------------

void CaptureNaming::validate(const QString& startText)
{
    static const QRegularExpression doubled(QStringLiteral("/{2,}"));
    // For example "/img/" + "/" + "cap" gives "/img//cap", which the next line reduces to
    // "/img/cap".
    prefix_ = folder + QLatin1Char('/') + name;
    prefix_.replace(doubled, QStringLiteral("/"));
    bool ok = false;
    const int start = startText.trimmed().toInt(&ok);
    // A start text of "0", "-5" or "abc" sets the counter to 1; " 7 " gives 7.
    counter_ = ok && start > 0 ? start : 1;
}

QString CaptureNaming::nextPath(const QString& imagesFolder)
{
    // Without automatic saving every capture gets this same path, so each one overwrites the last.
    if (!automatic) return QDir::cleanPath(imagesFolder + QStringLiteral("/capture.bmp"));
    static const QRegularExpression doubled(QStringLiteral("/{2,}"));
    // Never validated: the captures go to the chosen folder, without a name.
    QString prefix = prefix_.isEmpty() ? folder + QLatin1Char('/') : prefix_;
    prefix.replace(doubled, QStringLiteral("/"));
    // With counter 12 and width 4 this gives prefix + "0012.bmp"; counter 12345 keeps all five
    // digits, since rightJustified does not cut.
    const QString path = prefix +
                         QString::number(counter_).rightJustified(digits, QLatin1Char('0')) +
                         QStringLiteral(".bmp");
    // The counter advances whenever a path is handed out, whether or not the write then succeeds.
    ++counter_;
    return path;
}

// ---- Scripted source -------------------------------------------------------

void ScriptedCaptureSource::start()
{
    // Clears anything delivered earlier, so only pictures that arrive after start() count.
    pending_ = QImage();
    waiting_ = true;
    ++starts_;
}

QImage ScriptedCaptureSource::take()
{
    // Leaves pending_ null, so the same picture is never handed over twice.
    return std::exchange(pending_, QImage());
}

void ScriptedCaptureSource::deliver(const QImage& picture)
{
    if (!waiting_) return; // nobody is watching: the picture is not a capture
    pending_ = picture;
    Q_EMIT arrived();
}

// ---- Clipboard source ------------------------------------------------------

namespace {

QImage clipboardPicture()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage()) return {};
    // hasImage() is checked first, so a clipboard holding only text gives a null picture.
    return clipboard->image();
}

} // namespace

ClipboardCaptureSource::ClipboardCaptureSource(QObject* parent) : CaptureSource(parent)
{
    // Without a clipboard no signal is connected, and only the check() inside take() can find a
    // picture.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardCaptureSource::check);
}

void ClipboardCaptureSource::start()
{
    // What is on the clipboard now is older than the command: remembered so
    // that it is never taken, also where no change signal comes.
    before_ = clipboardPicture();
    pending_ = QImage();
    waiting_ = true;
}

void ClipboardCaptureSource::stop()
{
    waiting_ = false;
    before_ = QImage();
}

void ClipboardCaptureSource::check()
{
    // Once a picture is pending, later clipboard changes are ignored until it is taken.
    if (!waiting_ || !pending_.isNull()) return;
    QImage now = clipboardPicture();
    // QImage equality compares the pixels, so copying the picture that was there at start() again
    // is not taken as a capture.
    if (now.isNull() || now == before_) return;
    pending_ = std::move(now);
    Q_EMIT arrived();
}

QImage ClipboardCaptureSource::take()
{
    check(); // where the clipboard changed without a signal
    return std::exchange(pending_, QImage());
}

// ---- Watch -----------------------------------------------------------------

CaptureWatch::CaptureWatch(std::unique_ptr<CaptureSource> source, QString imagesFolder,
                           QObject* parent)
    : QObject(parent), source_(std::move(source)), imagesFolder_(std::move(imagesFolder))
{
    source_->setParent(this);
    naming_.folder = imagesFolder_;
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &CaptureWatch::tick);
}

void CaptureWatch::turnOn()
{
    on_ = true;
    source_->start();
    timer_.start();
    // told_ is never reset, so the limitation is reported at most once for the life of the watch.
    if (!told_) {
        const QString text = source_->limitation();
        if (!text.isEmpty()) {
            told_ = true;
            Q_EMIT limited(text);
        }
    }
}

void CaptureWatch::turnOff()
{
    on_ = false;
    timer_.stop();
    source_->stop();
}

QString CaptureWatch::write(const QImage& picture, QString* error)
{
    const QImage bits = qiro::to24(picture);
    // A null or unacceptable size gives an error and no path, and the counter does not move,
    // because nextPath has not yet been called.
    if (bits.isNull() || !qiro::sizeAcceptable(bits.width(), bits.height())) {
        if (error) *error = QStringLiteral("the capture is not a usable picture");
        return {};
    }
    const QString path = naming_.nextPath(imagesFolder_);
    QDir().mkpath(QFileInfo(path).path());
    // A capture file that is a link is replaced, not written through.
    if (!qiro::SafeFile::write(path, qiro::Pictures::encodeBmp(bits), error,
                               qiro::SafeFile::Sync::Yes, qiro::SafeFile::Links::Replace))
        return {};
    return path;
}

void CaptureWatch::tick()
{
    if (!on_) return;
    const QImage picture = source_->take();
    if (picture.isNull()) return;
    // The watch goes off before writing, so a picture that arrives during the write is not taken
    // as a second capture.
    turnOff();
    QString error;
    const QString path = write(picture, &error);
    if (path.isEmpty()) {
        Q_EMIT failed(error);
        return;
    }
    // openIt is true only when automatic saving is off, that is for the fixed "capture.bmp".
    Q_EMIT captured(path, !naming_.automatic);
}

} // namespace keldoran
