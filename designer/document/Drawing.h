#pragma once
// The drawing: a canvas of W x H pixels holding an ordered stack of images.
//
// Invariants every operation keeps:
//  1. Image 0 (the shield image) exists once the drawing is created; it is
//     composited last, is never moved with the mouse, deleted or grouped.
//  2. Images 1..last are composited in index order (higher above lower).
//  3. Exactly one image is selected; its index is `selected`.
//  4. Names are unique within the drawing (exact comparison).
//  5. Association lists are symmetric: every member of a group names all
//     the others in slots 1..29; slot 0 holds the image's own index; a group
//     has at most 30 images; renumbering renumbers every list.
//  6. An image's opacity map has the size of its colour bitmap.

#include "Bitmap.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qiro {

// One image of the stack.
struct Insv {
    static constexpr int kSlots = 30;
    using Associations = std::array<int, kSlots>;

    QImage colour;      // the pixels, BGR888; its size is the image's size
    QImage scratchA;    // transient work bitmaps (colour copy, source drawing)
    QImage scratchB;    // while a tool or a transformation works; null otherwise
    QString name;       // unique in the drawing
    QString origin;     // "in" library image (red key), "ex" imported picture (opaque)
    QString colourFile; // path of the colour bitmap's file
    QString svFile;     // path of the source drawing (uncoloured original)
    QString atFile;     // path of the colour copy
    int x = 0;          // canvas column of the left edge (may be < 0 or > W)
    int y = 0;          // canvas row of the top edge
    bool selected = false;
    bool visible = true;
    Trans opacity;      // h x w
    Associations links; // slot 0: own index; 1..29: group members, -1 free

    int width() const { return colour.width(); }
    int height() const { return colour.height(); }
    // Points the three files at stem + "cl.bmp", "sv.bmp" and "at.bmp" (the
    // names of their members in a drawing file, PtgFormat.h).
    void setFiles(const QString& stem);
    // Slot 0 = own index, others free.
    void resetLinks(int ownIndex);
    // Number of indices held in slots 0..29 (slot 0 counts).
    int linkCount() const;
};

using TInsv = std::vector<Insv>;

// A guide line: the name of its line control and its position in image pixels.
struct Wrep {
    QString name;
    int position = 0;
    bool vertical = true;
};
using EWrep = std::vector<Wrep>;

// A composite buffer: pixels plus an opacity map of the same size.
struct Imfd {
    QImage pixels; // BGR888
    Trans map;
    void create(int w, int h); // pixels white, map 0
};

class Drawing {
public:
    enum class Kind { Shield, Arms }; // écu ("e"), armes ("a")

    // Creates an empty drawing (no image, last index -1) of w x h: buffers,
    // full preview and filter results allocated, display composite white.
    Drawing(int width, int height, Kind kind);

    int width() const { return width_; }
    int height() const { return height_; }
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    bool isShield() const { return kind_ == Kind::Shield; }
    QChar kindLetter() const { return isShield() ? QChar('e') : QChar('a'); }

    TInsv images;
    int selected = 0;
    int lastIndex() const { return int(images.size()) - 1; }
    Insv& image(int i) { return images[size_t(i)]; }
    const Insv& image(int i) const { return images[size_t(i)]; }
    Insv* selectedImage() { return images.empty() ? nullptr : &images[size_t(selected)]; }

    // Counter of automatic names ("imag" + counter).
    int namingCounter = -1;

    // False when a buffer could not be allocated (the canvas was too large
    // for the memory left); such a drawing must not be used.
    bool isAllocated() const;

    // Files.
    QString filePath;      // the drawing's file; for a new drawing its default name
    QString documentFile;  // the file last read or written
    QString workingFolder; // temporary folder + base name + "/"
    QString textFilePath;  // working folder + base name + ".tmp"
    QString tempFolder;    // the program's temporary folder, ending with "/" (set from
                           // the program's paths when they are known)
    QString blazon;        // descriptive text
    QString shownBlazon;   // blazon of the last keyword view

    bool modified = false;

    // Composite buffers and pictures (all W x H, BGR888).
    Imfd work;          // assembles the display composite
    Imfd exportBuffer;  // assembles the full preview
    QImage display;     // the picture shown on the canvas
    QImage fullPreview; // written as "ap.bmp", exported, printed
    // Filter results, in this order: light, contour, texture, shadow, halo.
    std::array<QImage, 5> filterResults;

    // Filter values and switches.
    int lightStrength = 0, textureIndex = 0, textureIntensity = 0;
    int generalFilterNumber = -1, generalFilterApplication = -1;
    int shadowIntensity = 0, shadowDistance = 0, haloIntensity = 0, haloWidth = 0;
    bool firstLightField = true;
    bool noContour = true;
    bool lightPresent = false, degressive = false, shadowOn = false, haloOn = false;
    bool contoursListed = false;
    QStringList filterSettings; // the ".fil" member
    QStringList generalFilter;  // the ".fge" member
    EWrep lightFields, contours;

    // Guides.
    int guideCounter = 0;
    EWrep guides;

    // --- Names -------------------------------------------------------------
    bool nameIsFree(const QString& name) const;
    // proposal if free, else proposal + " (n)" for the smallest free n >= 1.
    QString uniqueName(const QString& proposal) const;
    // Base name: file name of filePath without folder and without its
    // extension (".ptg": the last 4 characters). A name without extension (a
    // new drawing's default name) is its own base name, so that two new
    // drawings never share a working folder.
    QString baseName() const;
    static QString baseNameOf(const QString& path);
    // workingFolder = tempFolder + base name + "/", textFilePath inside it.
    void updateWorkingFolder();

    // --- Selection and visibility -----------------------------------------
    void select(int index);
    void setVisible(int index, bool visible);

    // --- Associations -----------------------------------------------------
    // Associates b with the selected image (b is dissociated first).
    void associate(int b);
    void dissociate(int a);
    // True when the selected image's list holds fewer than 2 indices.
    bool isSingle() const;
    // Indices of the selected image's association list, in slot order.
    std::vector<int> groupOfSelected() const;

    // --- Stack changes ----------------------------------------------------
    // Removes the selected image (never image 0) and renumbers: in the lists
    // of images 1..last an entry naming it becomes free (-1), a greater entry
    // decreases by one. The nearest visible image below (else above, else
    // image 0) becomes selected and visible.
    void removeSelected();
    // Removes a set of images (indices ascending), highest first, with the
    // same renumbering (so an entry never names the image that took a removed
    // one's place); image 0 is skipped. Image 0 becomes selected and visible.
    void removeSet(const std::vector<int>& ascending);
    // Swaps image a with the selected image and swaps the entries a and s in
    // every list (slot 0 included, so each record keeps its own index there);
    // the selection follows to a.
    void exchangeWithSelected(int a);

private:
    int width_;
    int height_;
    Kind kind_;
};

} // namespace qiro
