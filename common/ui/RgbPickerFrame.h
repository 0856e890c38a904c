#pragma once
// TCMFRvbV: the RGB colour picker panel embedded by the colouring windows:
// three vertical track bars with their edits ("R", "V", "B") and channel
// bars, the colour bar to pick from, and two colour slots side by side of
// which one is active. Hosts read the first slot's colour.

#include <QColor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;

namespace qiro {

class RgbPickerFrame : public QWidget {
    Q_OBJECT
public:
    explicit RgbPickerFrame(QWidget* parent = nullptr);

    // The colour of the first slot (what hosts read) and of the second.
    QColor colour() const { return slots_[0]; }
    QColor secondColour() const { return slots_[1]; }
    int activeSlot() const { return active_; }
    // Makes slot 0 or 1 active and loads its colour into the controls.
    void selectSlot(int slot);
    // Sets the controls and the active slot's colour.
    void setColour(const QColor& colour);
    // The cursor of the colour bar (a pipette).
    void setBarCursor(const QCursor& cursor);

    QLineEdit* edit(int channel) const { return edits_[channel]; }
    QSlider* trackBar(int channel) const { return bars_[channel]; }
    QLabel* colourBar() const { return colourBar_; }
    QLabel* swatch(int slot) const { return swatches_[slot]; }
    QLabel* channelBar(int channel) const { return channelBars_[channel]; }

Q_SIGNALS:
    // The first slot's colour changed.
    void colourChanged(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(const QColor& colour);
    void showControls(const QColor& colour);
    void fromEdits();
    void pickAt(QPoint p, bool clampInside);

    QLineEdit* edits_[3] = {};
    QSlider* bars_[3] = {};
    QLabel* channelBars_[3] = {};
    QLabel* colourBar_ = nullptr;
    QLabel* swatches_[2] = {};
    QColor slots_[2] = {Qt::black, Qt::black};
    int active_ = 0;
    bool picking_ = false;
    bool updating_ = false;
    QPoint lastMouse_;
};

} // namespace qiro
