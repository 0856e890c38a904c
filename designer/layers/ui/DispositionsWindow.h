#pragma once
// TFDIS: "Dispositions", the tool window of the alignments and spacings. It
// stays on top; under "Alignements" and "Espacements" six buttons each run
// the actions of tags 1..6 and 11..16 (hnDABS… and hnDEBS…); "Fermer" hides it.

#include <QWidget>
#include <array>

class QGroupBox;
class QPushButton;

namespace qiro {

class DispositionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit DispositionsWindow(QWidget* parent = nullptr);

    // The button of an alignment (row 0) or spacing (row 1), k = 0..5.
    QPushButton* button(int row, int k) const { return buttons_[size_t(row * 6 + k)]; }
    QPushButton* closeButton() const { return close_; }

    // The names of the actions the buttons run, in button order.
    static const std::array<const char*, 12>& actionNames();

    void applyLanguage();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::array<QPushButton*, 12> buttons_{};
    QGroupBox* alignments_;
    QGroupBox* spacings_;
    QPushButton* close_;
};

} // namespace qiro
