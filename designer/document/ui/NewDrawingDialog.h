#pragma once
// TXNew: The "Nouvelles Armes" window: the width and the height of the new drawing,
// each in pixels or millimètres (3.7795 pixels a millimètre). Changing a
// unit converts the value shown; "Valider" gives the size in pixels. All
// conversions are exact (the texts are decimal numbers, 3.7795 is
// 7559 / 2000) and round halves to even.

#include <QDialog>
#include <QSize>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qiro {

class NewDrawingDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewDrawingDialog(QWidget* parent = nullptr);

    QLineEdit* widthEdit() const { return edL_; }
    QLineEdit* heightEdit() const { return edH_; }
    QComboBox* widthUnit() const { return cbL_; }
    QComboBox* heightUnit() const { return cbH_; }

    // "Valider": with both edits holding a number, the size in pixels is
    // kept and the window accepted; otherwise nothing happens.
    void validate();
    QSize chosenSize() const { return size_; }

    // The window of the run (kept, so that it shows the last values), shown
    // modally: the size in pixels, or nothing when refused.
    static std::optional<QSize> ask(QWidget* parent);

    // A decimal text ("1600", "12,5", "12.") as numerator / denominator
    // (a power of ten); nothing when the text is not such a number.
    struct Decimal {
        qint64 numerator = 0;
        qint64 denominator = 1;
    };
    static std::optional<Decimal> parse(const QString& text);
    // round(value / 3.7795) and round(value x 3.7795), halves to even.
    static qint64 toMillimetres(const Decimal& pixels);
    static qint64 toPixels(const Decimal& millimetres);
    // round(value), halves to even.
    static qint64 rounded(const Decimal& value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void unitChanged(QLineEdit* edit, QComboBox* unit, int& previous);
    qint64 pixelsOf(QLineEdit* edit, QComboBox* unit, bool* ok) const;

    QLabel* widthLabel_;
    QLabel* heightLabel_;
    QLineEdit* edL_;
    QLineEdit* edH_;
    QComboBox* cbL_;
    QComboBox* cbH_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int unitL_ = 0;
    int unitH_ = 0;
    QSize size_;
};

} // namespace qiro
