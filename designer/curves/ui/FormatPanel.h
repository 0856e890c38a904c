#pragma once
// The "Mise en forme" half of the curves editor's right panel: the
// formatting controls of a trace's text. Each control reports its change as
// a function on the format and whether it is one of the controls shared by
// every trace under "mises en forme identiques tous tracés".

#include "curves/TextFormat.h"

#include <QColor>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace qiro::curves {

class FormatPanel : public QWidget {
    Q_OBJECT
public:
    explicit FormatPanel(QWidget* parent = nullptr);

    // Shows a format (a selected trace's, or the controls' own).
    void show(const TextFormat& f);

    // A control changed the format: the change, and whether it is shared.
    std::function<void(const std::function<void(TextFormat&)>&, bool)> onChange;
    // "mises en forme identiques tous tracés" ticked or cleared; returns
    // the state to show (a refused question clears the box again).
    std::function<bool(bool)> onSameFormats;
    // Asks for a colour and a font; invalid or cancelled: no change.
    std::function<QColor(const QColor&)> colourChooser;
    std::function<std::optional<QFont>(const QFont&)> fontChooser;

    QSpinBox* spin(const QString& objectName) const;
    QCheckBox* box(const QString& objectName) const;
    QCheckBox* sameFormats() const { return same_; }

private:
    QSpinBox* addSpin(const char* name, int caption, int min, int max, int step,
                      int TextFormat::*field, bool shared);
    void emitChange(const std::function<void(TextFormat&)>& change, bool shared);
    void paintColours();

    TextFormat shown_;
    bool quiet_ = false;
    QPushButton* font_ = nullptr;
    QPushButton* textColour_ = nullptr;
    QPushButton* borderColour_ = nullptr;
    QCheckBox* patternOn_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QCheckBox* fixedOn_ = nullptr;
    QCheckBox* marginOn_ = nullptr;
    QCheckBox* spacesOn_ = nullptr;
    QCheckBox* same_ = nullptr;
    QButtonGroup* alignment_ = nullptr;
    QButtonGroup* position_ = nullptr;
    std::vector<std::pair<QSpinBox*, int TextFormat::*>> spins_;
};

} // namespace qiro::curves
