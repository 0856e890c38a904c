#pragma once
// TFPgb: the small progress window of a registers search, without border
// icons, centred on its parent and staying on top: a 20-step bar and the
// pair "n / total" over a parchment background.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace qiro {

class RegistersProgressWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSteps = 20;

    explicit RegistersProgressWindow(QWidget* parent = nullptr);

    // Shows entry n of total; the bar advances one step when more than half
    // a second has passed since its last advance, starting again after the
    // twentieth.
    void show(int n, int total);
    int step() const;
    QString pair() const;

private:
    QProgressBar* bar_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* total_ = nullptr;
    QElapsedTimer sinceStep_;
};

} // namespace qiro
