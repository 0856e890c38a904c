#pragma once
// TFLAN: The language choice window: a picture, a label, the list of the eight
// languages and "OK". Choosing a name at once shows the window's own texts in
// that language, before any table is read.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qiro {

class LanguageWindow : public QDialog {
    Q_OBJECT
public:
    explicit LanguageWindow(QWidget* parent = nullptr);

    // The language selected in the list (1..8).
    int language() const;
    void setLanguage(int language);

    // Shows the window modally on current and returns the language chosen
    // with "OK"; closed without "OK" it gives `whenClosed` (language 1,
    // French, at start-up) whatever the list showed.
    static int choose(int current, QWidget* parent = nullptr, int whenClosed = 1);

private:
    void showTexts(int language);

    QLabel* picture_;
    QLabel* label_;
    QComboBox* list_;
    QPushButton* ok_;
};

} // namespace qiro
