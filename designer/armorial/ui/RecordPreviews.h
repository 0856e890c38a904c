#pragma once
// The picture panel of the armorial panel: the preview of the selected
// record's shield on the left, of its full arms on the right (the split and
// the fit of RecordDrawings). A drawing not made yet shows an empty picture
// tiled with the checker; each preview's hint is its drawing's path, and a
// double click on it asks for that drawing.

#include "armorial/RecordDrawings.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace qiro {

class RecordPreviews : public QWidget {
    Q_OBJECT
public:
    using Kind = RecordDrawings::Kind;

    explicit RecordPreviews(QWidget* parent = nullptr);

    // Shows the previews of the drawings at these paths ("" for none: both
    // pictures are cleared). A drawing that exists but cannot be read keeps
    // the picture shown before.
    void showDrawings(const QString& shieldPath, const QString& armsPath);
    void clear();

    // The drawing path of a preview, and whether its file was found.
    QString path(Kind kind) const { return at(kind).path; }
    bool hasDrawing(Kind kind) const { return at(kind).found; }
    QLabel* label(Kind kind) const { return at(kind).label; }

Q_SIGNALS:
    void doubleClicked(RecordPreviews::Kind kind);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Preview {
        QLabel* label = nullptr;
        QString path;
        QPixmap picture; // null: the empty tiled picture
        bool found = false;
    };
    const Preview& at(Kind kind) const { return kind == Kind::Shield ? shield_ : arms_; }
    Preview& at(Kind kind) { return kind == Kind::Shield ? shield_ : arms_; }
    void show(Kind kind, const QString& drawingPath);
    void place(Kind kind);

    Preview shield_;
    Preview arms_;
};

} // namespace qiro
