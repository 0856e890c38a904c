#pragma once
// The choice of the printed size in a print window: the largest size that
// fits the page (the default), a width or a height in millimetres (the
// other side follows the picture's proportions), or a scale in pixels per
// inch; and one line of notice under it (a size reduced to fit the page, a
// cancelled print). The texts come from the owning program's language
// table.

#include "PrintLayout.h"

#include <QGroupBox>
#include <QSize>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace qiro {

class PrintSizeBox : public QGroupBox {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString fit;    // "the largest that fits the page"
        QString width;  // "Width (mm):"
        QString height; // "Height (mm):"
        QString ppi;    // "Pixels per inch:"
    };

    explicit PrintSizeBox(QWidget* parent = nullptr);
    void setTexts(const Texts& texts);
    // The size of the picture to print, in pixels: the side that follows a
    // typed width or height is shown from it.
    void setPicturePixels(QSize pixels);

    // The size chosen; nothing when the chosen edit holds no number above 0.
    std::optional<PrintSize> size() const;
    // Chooses a size as the user would (for the command line's options and
    // the tests): the matching button checked, its edit filled.
    void choose(PrintSize size);

    // One line under the choices; an empty text hides it.
    void setNotice(const QString& text);
    QString notice() const;

    QRadioButton* fitButton() const { return fit_; }
    QLineEdit* widthEdit() const { return width_; }
    QLineEdit* heightEdit() const { return height_; }
    QLineEdit* ppiEdit() const { return ppi_; }

Q_SIGNALS:
    // The choice or a typed value changed.
    void changed();

private:
    void widthTyped();
    void heightTyped();

    QSize pixels_;
    QRadioButton* fit_ = nullptr;
    QRadioButton* byWidth_ = nullptr;
    QRadioButton* byHeight_ = nullptr;
    QRadioButton* byPpi_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* ppi_ = nullptr;
    QLabel* notice_ = nullptr;
};

} // namespace qiro
