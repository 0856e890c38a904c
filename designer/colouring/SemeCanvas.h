#pragma once
// The semé being made: a motif repeated edge to edge over the semé's size,
// whose zone classes the user colours one by one, each with a tincture, a
// fur, another semé or a plain colour. An untouched copy of the repeated
// motif keeps the classes while the canvas takes the colours.
//
// A zone class is a hue of pure channels: red, green or blue, widened to
// yellow, magenta or cyan when a second channel is present. A pixel belongs
// to a class when each present channel lies in 100..255 and each absent one
// in 0..40; black is the motif's outline and never belongs to one.

#include "colouring/MarkerColours.h"
#include "colouring/ZoneColouring.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace qiro {

struct MotifClass {
    bool r = false, g = false, b = false; // the present channels

    constexpr bool operator==(const MotifClass&) const = default;
    // "red", "yellow", "magenta", "green", "cyan" or "blue".
    const char* name() const;
    bool contains(markers::Rgb p) const;
    // The class of the clicked pixel; none for black.
    static std::optional<MotifClass> of(markers::Rgb p);
};

class SemeCanvas {
public:
    static constexpr int kDefaultWidth = 1050;
    static constexpr int kDefaultHeight = 1650;
    static constexpr int kMaxSide = 10000;

    SemeCanvas();

    // The size the next motif is laid over.
    QSize size() const { return size_; }
    // Typed sizes: integers from 1 to 10,000 only; otherwise nothing changes
    // and the result is false. The canvas keeps its content until a motif is
    // loaded or the canvas is blanked.
    bool setSize(const QString& width, const QString& height);
    bool setSize(QSize s);

    // The motif repeated from the top-left corner over the size: the canvas
    // and its untouched copy.
    bool loadMotif(const QImage& motif);
    // "Nouveau ...": a white canvas of the size, nothing to colour yet.
    void blank();

    const QImage& canvas() const { return canvas_; }
    const QImage& untouched() const { return untouched_; }
    bool unsaved() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }

    // A click on a control showing the canvas at displayed size: the canvas
    // pixel under it (scaled on each axis, truncated).
    QPoint toCanvas(QPoint displayedPoint, QSize displayed) const;

    // Colours the whole class of the untouched pixel at p (no connectivity)
    // with the material: pure class pixels take it as it is, shaded ones
    // (outline anti-aliasing) keep their shade. Returns the number of pixels
    // coloured; 0 (nothing changed) outside the canvas, on black, or on a
    // pixel that belongs to no class (white, greys).
    qint64 colour(QPoint p, const Material& material, std::optional<MotifClass>* clicked = nullptr);

    // The shade level of a class pixel, 0..255: its strongest present channel
    // (255 for the pure class colour).
    static int shadeOf(markers::Rgb p, const MotifClass& c);

private:
    QSize size_{kDefaultWidth, kDefaultHeight};
    QImage canvas_;
    QImage untouched_;
    bool unsaved_ = false;
};

} // namespace qiro
