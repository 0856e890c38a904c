#pragma once
// The model of the colouring window in its image-colouring mode: the image
// taken from the drawing (its colour bitmap, its source drawing and its
// opacity map), the tools and options, the clicks and the history, and the
// write-back ("Valider") through one step of the drawing's history. The
// window and qiro-cli colour both work through it.

#include "Bitmap.h"
#include "colouring/ColouringHistory.h"
#include "colouring/ImageFiles.h"
#include "colouring/MarkerColours.h"
#include "colouring/TinctureTexture.h"
#include "colouring/ZoneColouring.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace qiro {

class Drawing;
class TinctureSet;

class ColouringSession {
public:
    // The tool numbers of the window's actions (hco599 … hco701).
    enum class Tool {
        Pipette = 599,
        Colour = 600,
        Tincture = 601,
        Seme = 603,
        Transparent = 700,
        Opaque = 701
    };
    static constexpr int kDefaultTolerance = 10;
    static constexpr int kMaxTolerance = 20;
    static constexpr int kMaxSetting = 50; // luminance and contrast settings: -50..50

    // Why the window does not open on the drawing's selected image: nothing
    // (message 0) when it may.
    using Refusal = ImageRefusal;
    static Refusal check(const Drawing& d);

    // Takes the selected image of d (check() passed): loads its source
    // drawing, copies its opacity map, starts the history. False (and
    // message 151) when its files cannot be read.
    bool open(Drawing& d);
    void close();
    bool isOpen() const { return drawing_ != nullptr; }
    Drawing* drawing() const { return drawing_; }
    int imageIndex() const { return index_; }
    bool libraryImage() const { return options_.library; }

    const QImage& initial() const { return initial_; } // the colour bitmap at opening
    const QImage& source() const { return source_; }   // the source drawing
    const QImage& result() const { return history_.current().picture; }
    const OpacityMap& opacity() const { return history_.current().opacity; }
    const ColouringHistory& history() const { return history_; }

    // --- Tools and options ----------------------------------------------
    Tool tool = Tool::Tincture;
    bool ensemble = true;
    bool greyed = false;
    int transparentTolerance = kDefaultTolerance; // the bars keep their positions
    int opaqueTolerance = kDefaultTolerance;
    markers::Rgb colour{0, 0, 0}; // the picker's colour (plain-colour tool)

    // The tincture set in use (not owned) and the chosen entry.
    void setTinctures(const TinctureSet* set);
    const TinctureSet* tinctures() const { return tinctures_; }
    // Chooses entry n and resets luminance and contrast to 0; false when n
    // is not an entry of the set or its picture cannot be read (the
    // previous choice then stays).
    bool selectEntry(int n);
    int entry() const { return entry_; }
    // The settings, -50..50 (the slider's range); the adjustment uses twice
    // these values.
    void setLuminance(int value);
    void setContrast(int value);
    int luminance() const { return luminance_; }
    int contrast() const { return contrast_; }
    // A typed setting: clamped to -50..50; not a number counts as 0.
    static int settingFromText(const QString& text);
    // The semé tool's material (the semé page gives it).
    void setSemeTexture(TinctureTexture texture) { seme_ = std::move(texture); }

    // A click at (x, y) in image pixels with the current tool: the number of
    // pixels marked (0: nothing changed). The pipette sets colour instead.
    qint64 click(QPoint p);
    // The source colour under the last click of a colouring tool.
    markers::Rgb lastClicked() const { return lastClicked_; }
    // The pixel of a picture under p, if p is inside it (the pipette).
    static std::optional<markers::Rgb> pixelAt(const QImage& picture, QPoint p);

    bool undo() { return history_.undo(); }
    bool redo() { return history_.redo(); }

    // "Valider": the result becomes the image's colour bitmap (file "cl" and
    // copy "at"), the source drawing follows the opacity changes (file
    // "sv"), the opacity map is copied; one step of the drawing's history.
    // On failure nothing changes (files, image, modified flag) and error
    // says why.
    bool validate(QString* error = nullptr);

    // The texture the tincture tool uses now (null when none can be made).
    const TinctureTexture& currentTexture();

private:
    Drawing* drawing_ = nullptr;
    int index_ = -1;
    ZoneOptions options_;
    QImage initial_;
    QImage source_;
    OpacityMap openingOpacity_;
    ColouringHistory history_;
    const TinctureSet* tinctures_ = nullptr;
    int entry_ = -1;
    int luminance_ = 0;
    int contrast_ = 0;
    TinctureTexture seme_;
    TinctureTexture texture_; // the tincture texture, made on demand
    bool textureValid_ = false;
    markers::Rgb lastClicked_{255, 255, 255};
};

} // namespace qiro
