#pragma once
// TMFTek: the tolerance control of the fill and magic wand panels of the
// options window: the label "Tolérance :", a field and a track bar 0..255
// that follow each other. The field takes only the keys of the tolerance
// rule (ToleranceRule.h) and is set right after every key.

#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;

namespace keldoran {

class ToleranceControl : public QWidget {
    Q_OBJECT
public:
    explicit ToleranceControl(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    QLineEdit* field() const { return field_; }
    QSlider* trackBar() const { return bar_; }

Q_SIGNALS:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's text set right, and the track bar following it.
    void follow();

    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
    QSlider* bar_ = nullptr;
};

} // namespace keldoran
