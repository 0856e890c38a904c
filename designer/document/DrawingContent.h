#pragma once
// What a drawing holds that a user can change and undo: the image stack with
// its selection and association lists, the naming counter, the blazon text and
// the filter state. A copy is cheap: bitmaps and opacity maps share their
// bytes with the original until one of them is written, so a copy taken
// before a change is the whole state before it.

#include "Bitmap.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qiro {

// One image of the stack.
struct ImageLayer {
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
    OpacityMap opacity; // h x w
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
    // Same fields, bitmaps and maps compared by identity (shared bytes), not
    // by pixels: a bitmap written since the copy was taken counts as changed.
    bool sameAs(const ImageLayer& o) const;
};

using ImageStack = std::vector<ImageLayer>;

// A guide line: the name of its line control and its position in image pixels.
struct GuideLine {
    QString name;
    int position = 0;
    bool vertical = true;
};
using GuideLineList = std::vector<GuideLine>;

struct DrawingContent {
    // The canvas, W x H: set when the drawing is created, changed only by
    // the crop of the work zone (so that undoing the crop gives it back).
    int width = 0;
    int height = 0;
    ImageStack images;
    int selected = 0;
    // Counter of automatic names ("imag" + counter).
    int namingCounter = -1;
    QString blazon; // descriptive text

    // Filter values and switches.
    int lightStrength = 0, textureIndex = -1, textureIntensity = 0; // texture -1: none
    int generalFilterNumber = -1, generalFilterApplication = -1;
    int shadowIntensity = 0, shadowDistance = 0, haloIntensity = 0, haloWidth = 0;
    bool firstLightField = true;
    bool noContour = true;
    bool lightPresent = false, degressive = false, shadowOn = false, haloOn = false;
    bool contoursListed = false;
    QStringList filterSettings; // the ".fil" member
    QStringList generalFilter;  // the ".fge" member
    // Filter results, in this order: light, contour, texture, shadow, halo
    // (W x H, BGR888). Shared copies: a step keeps them at no cost.
    std::array<QImage, 5> filterResults;
    GuideLineList lightFields, contours;

    int lastIndex() const { return int(images.size()) - 1; }
    ImageLayer& image(int i) { return images[size_t(i)]; }
    const ImageLayer& image(int i) const { return images[size_t(i)]; }

    // True when nothing differs (bitmaps by identity, see ImageLayer::sameAs).
    bool sameAs(const DrawingContent& o) const;
};

} // namespace qiro
