#pragma once
// TFOM: "Formats", the tool window of the twelve formats. It stays on top;
// each row "uf0".."uf11" (at top 48 + 24 x row, left 54) holds the edits n,
// x, y, l, h (name, X, Y, width, height); the radio group rg_foms chooses a
// row. "Tout suppr." empties every row, "Ajouter" files the selected image
// in the first free row, "Appliquer" applies the chosen row to the selected
// image, "Fermer" closes; each of them saves the rows to the formats file.

#include "layers/Formats.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qiro {

class FormatsWindow : public QWidget {
    Q_OBJECT
public:
    // Reads (or creates) the formats file and fills the rows.
    explicit FormatsWindow(const QString& file, QWidget* parent = nullptr);

    struct Row {
        QFrame* frame = nullptr;
        QRadioButton* choice = nullptr;
        QLineEdit* n = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* y = nullptr;
        QLineEdit* l = nullptr;
        QLineEdit* h = nullptr;
    };
    const Row& row(int i) const { return rows_[size_t(i)]; }
    int chosenRow() const;
    void chooseRow(int i);
    QPushButton* clearButton() const { return clear_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* closeButton() const { return close_; }

    // The rows as the edits show them.
    Formats formats() const;

    void applyLanguage();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showFormats(const Formats& f);
    // Cleans the edits of "¤" and line breaks, then writes the rows.
    bool save();
    void clearAll();
    void addSelected();
    void applyChosen();

    QString file_;
    std::array<Row, Formats::kRows> rows_;
    QButtonGroup* choices_;
    QLabel* nameHeading_;
    QLabel* positionHeading_;
    QLabel* sizeHeading_;
    QPushButton* clear_;
    QPushButton* add_;
    QPushButton* apply_;
    QPushButton* close_;
};

} // namespace qiro
