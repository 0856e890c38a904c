#pragma once
// TFELMlst: One row of the images list: a 160 x 19 strip "im" with the image's
// thumbnail and, over it, the label "lb" with its name (also its hint), the
// visibility box "cx", and the two overlapping 20 x 19 marks "ia"
// (associated with the selected image) and "ip" (not associated), one of
// which is in front.

#include "document/Drawing.h"

#include <QFrame>

class QCheckBox;
class QLabel;

namespace qiro {

class ImagesListRow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 19;
    static constexpr int kStripWidth = 160;
    static constexpr int kMarkWidth = 20;
    // Background of the selected image's row (colour word 15660974).
    static const QColor& selectedBackground();

    explicit ImagesListRow(QWidget* parent = nullptr);

    // Shows image `index` of the drawing.
    void showImage(const Drawing& drawing, int index);
    int imageIndex() const { return index_; }
    bool isHighlighted() const { return highlighted_; }
    // True when "ia" is in front.
    bool showsAssociated() const { return associated_; }

    QLabel* strip() const { return im_; }
    QLabel* label() const { return lb_; }
    QCheckBox* visibleBox() const { return cx_; }
    QLabel* associatedMark() const { return ia_; }
    QLabel* notAssociatedMark() const { return ip_; }

    // The thumbnail of an image in a strip: the image fitted into h pixels
    // high and at most maxWidth wide, over a light checker where it is
    // transparent (nearest pixel; the opacity map weighs each pixel).
    static QImage thumbnail(const ImageLayer& image, int maxWidth, int h);

Q_SIGNALS:
    void selectRequested(int index);
    void visibilityChosen(int index, bool visible);
    void associateRequested(int index);
    void dissociateRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* im_;
    QLabel* lb_;
    QCheckBox* cx_;
    QLabel* ia_;
    QLabel* ip_;
    int index_ = -1;
    bool highlighted_ = false;
    bool associated_ = false;
};

} // namespace qiro
