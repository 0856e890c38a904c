#pragma once
// TFATTE: The installation and progress window: a bar of 50 steps (1000 for archive
// progress), kept moving by a 50 ms timer while a long extraction blocks, the
// waiting labels and the version line.

#include "ZipArchive.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qiro {

class InstallationWindow : public QDialog {
    Q_OBJECT
public:
    explicit InstallationWindow(QWidget* parent = nullptr, int range = 50);

    void setRange(int range);
    void setCaption(const QString& caption);
    // The first label ("lb1") shows the text; both labels are shown again.
    void setLabel(const QString& text);
    QString label() const;
    // While set, archive progress leaves the labels shown (a batch run keeps
    // the file in progress in view).
    void keepLabelsOnArchiveProgress(bool keep) { keepLabels_ = keep; }
    // Progress events of an archive drive the bar: a total-size event sets it
    // to 1, bytes-done events to done * 1000 / total + 1, the end to 1; the
    // first event hides the waiting labels.
    ZipProgress zipProgress();
    // A button under the bar (a long run that the user may stop), shown
    // with its caption; the window grows to hold it.
    QPushButton* offerStop(const QString& caption);
    QPushButton* stopButton() const { return stop_; }
    // Shows the window without blocking and paints it.
    void showNow();
    // Advances the bar by one step (wrapping at the end) and repaints.
    void step();
    // Sets the bar (kept within its range) and repaints.
    void setValue(int value);
    int value() const;
    int range() const;

    // The program's version, four numbers joined by ".".
    static QString version();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void hideWaitingLabels();
    // Lets the timer and the painting run while a long extraction blocks.
    void pump();

    QProgressBar* bar_;
    QLabel* preparing_;
    QLabel* pleaseWait_;
    QTimer* timer_;
    QLabel* version_;
    QPushButton* stop_ = nullptr;
    bool keepLabels_ = false;
    qint64 total_ = 0;
    qint64 done_ = 0;
    QElapsedTimer lastStep_;
    QElapsedTimer lastPump_;
};

} // namespace qiro
