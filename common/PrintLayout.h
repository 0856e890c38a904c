#pragma once
// Where a picture goes on a printed page, and the painting of that page.
//
// The picture is laid at a physical size, whatever the device's resolution:
// by default the largest that fits the page within a margin of kMarginMm
// (never closer to the edge than the printer can print), keeping the
// picture's proportions; or a width or height in millimetres, the other
// side following; or a scale in pixels per inch. It is centred on that
// area. A size that does not fit is reduced to fit, and the placement says
// so. The same placement serves the print windows, their preview and the
// PDF files written from the command line, so that all three give the same
// page.

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace qiro {

struct PrintSize {
    enum class Kind { Fit, Width, Height, Ppi };
    Kind kind = Kind::Fit;
    // Millimetres for Width and Height, pixels per inch for Ppi; unused
    // for Fit.
    double value = 0;
};

class PrintLayout {
public:
    static constexpr double kMarginMm = 15.0;
    static constexpr double kDefaultPpi = 150.0;

    struct Placement {
        QSizeF pageMm;        // the whole sheet, as oriented
        QRectF pictureMm;     // from the sheet's top-left corner
        bool reduced = false; // the size asked for did not fit and was reduced
    };

    // A size typed by the user: a finite number above 0, with "." or "," as
    // the decimal separator, spaces around allowed; nothing otherwise.
    static std::optional<double> parseSize(const QString& text);

    // The area the picture may take on the page, in millimetres from the
    // sheet's top-left corner: the sheet less the margin on each side, or
    // less the printer's own minimum margin where that is wider.
    static QRectF usableArea(const QPageLayout& layout);
    // The placement of a picture of `pixels` on the page. Null pictureMm for
    // an empty picture or a size that is not above 0.
    static Placement place(QSize pixels, const QPageLayout& layout, PrintSize size);

    // Paints one page on device (a printer, a PDF writer, a preview): the
    // picture smoothly scaled into its placement. The device's margins are
    // brought down to its minimum so that the whole usable area can be
    // painted. False when nothing could be painted.
    static bool paint(QPagedPaintDevice& device, const QImage& picture, PrintSize size,
                      Placement* placement = nullptr);

    // Writes the one-page PDF file of a picture, at the resolution given, as
    // every other file: a complete file or none (the old one kept). error
    // says why it failed.
    static bool writePdf(const QString& path, const QImage& picture, const QPageLayout& layout,
                         PrintSize size, int resolution, Placement* placement = nullptr,
                         QString* error = nullptr);

    // A page layout of the papers the command line offers: "A4", "A3",
    // "Letter" (any case), portrait or landscape, no margins of its own.
    static std::optional<QPageLayout> paper(const QString& name, bool landscape);

    // "page W x H mm, picture X Y W H mm", each figure to a tenth of a
    // millimetre without trailing zeros.
    static QString describe(const Placement& placement);
};

} // namespace qiro
