#pragma once
// TFCHG: The loading window of the start-up: a picture, a message line, a 30-step bar
// and the label that blinks while the registers index is first built.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace qiro {

class LoadingWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSteps = 30;

    explicit LoadingWindow(QWidget* parent = nullptr);

    // One loading step: with showText the line shows message number followed
    // by the run of spaced dots; the bar advances by one and the window
    // repaints.
    void step(int message, bool showText);
    // While set, the "first processing" label blinks at each step.
    void setBlinking(bool on);

    QString line() const;
    int value() const;

    void showNow();

private:
    QLabel* picture_;
    QLabel* line_;
    QProgressBar* bar_;
    QLabel* first_;
    bool blinking_ = false;
    QElapsedTimer lastBlink_;
};

} // namespace qiro
