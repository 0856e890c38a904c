#pragma once
// TFPRF "Préférences" of the curves editor: general settings (tool bars at
// start, colours of the work area, traces, grid and rendering, rendering
// width) and the folders of trace files, exports and imports. "Valider"
// writes the preferences file and applies it; "Annuler" discards.

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qiro::curves {

class CurvesPreferences;

class CurvesPreferencesWindow : public QDialog {
    Q_OBJECT
public:
    CurvesPreferencesWindow(CurvesPreferences& prefs, QWidget* parent = nullptr);

    // Writes the controls into the preferences and the file; false (after
    // the message) when the file could not be written.
    bool apply();

private:
    QPushButton* colourButton(const QString& key, int fallback);

    CurvesPreferences& prefs_;
    QCheckBox* horizontal_ = nullptr;
    QCheckBox* vertical_ = nullptr;
    QComboBox* width_ = nullptr;
    QMap<QString, int> colours_;
    QMap<QString, QPushButton*> colourButtons_;
    QMap<QString, QLineEdit*> folders_;
    QMap<QString, QCheckBox*> active_;
};

} // namespace qiro::curves
