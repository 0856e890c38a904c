#pragma once
// Filter models: named sets of filter settings with a thumbnail, kept so
// that the same relief can be given to other drawings. One line a model in
// "modfiltxt/Models.txt" of the program folder:
//
//   KIND PATH %LINE %LINE …
//
// KIND is "E" for a model made on a shield drawing, "A" on an arms drawing;
// PATH the thumbnail's path as written when the model was made (only its
// bare file name is used: the thumbnail is "modfiltxt/" + that name, so
// the folder moves with the program and a hostile path reaches nothing
// else); then the filter settings lines, each after a "%". The line order
// is the display order. Thumbnails are 122 x 156 JPEG pictures (quality 75)
// named after the drawing's base name.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qiro {

class Drawing;

class FilterModels {
public:
    static constexpr int kThumbWidth = 122, kThumbHeight = 156;

    struct Model {
        bool shield = true;
        QString thumbnailPath; // as written
        QStringList lines;     // filter settings lines
        QString thumbnailName() const;
    };

    explicit FilterModels(QString programFolder);

    QString modelsFile() const;
    QString thumbnailFile(const Model& m) const;
    const std::vector<Model>& models() const { return models_; }

    // Reads the models file; one that cannot be read is written empty.
    // Lines that are not models are left out.
    void read();
    // Writes the models file (false when it could not be written).
    bool save(QString* error = nullptr) const;

    static QString modelLine(bool shield, const QString& thumbnailPath, const QStringList& lines);
    static std::optional<Model> parseLine(const QString& line);

    // The thumbnail of a composite: a shield drawing's stretched to
    // 122 x 156, an arms drawing's fitted (aspect kept, centred on white).
    static QImage thumbnail(const QImage& composite, bool shield);
    // Size and place of an arms drawing's picture in its thumbnail: with
    // w / h <= 122 / 156, 156 high and trunc(w 156 / h) wide at x =
    // trunc((122 - that) / 2); else 122 wide and trunc(h 122 / w) high at
    // y = trunc((156 - that) / 2). Exact in integers.
    static QRect armsPlacement(int width, int height);

    enum class Outcome { Done, Abandoned, Failed };
    // Adds the drawing's settings as a model with the thumbnail of its
    // composite (composed as the options say). An existing thumbnail of the
    // same name is replaced only when the user answers Yes to message 309.
    Outcome add(const Drawing& drawing, const QImage& composite);
    // Removes model i with its thumbnail and saves.
    bool remove(int index);
    // True when the model can be applied to (or checked for) the drawing.
    static bool matches(const Model& m, const Drawing& drawing);
    // Applies model i to the drawing as one step: its settings list (and the
    // last validated settings) become the model's lines, the settings member
    // is written into the drawing's working folder and the results are
    // recomputed from the program folder's sources. False when the kinds
    // differ or i is out of range.
    bool apply(int index, Drawing& drawing) const;

private:
    QString folder_;
    std::vector<Model> models_;
};

} // namespace qiro
