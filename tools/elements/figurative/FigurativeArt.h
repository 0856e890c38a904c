// The figurative part of the element catalogue: charges of the first set
// ("m", after the geometric ones), the whole second set ("a", with its
// blurred-outline twin "b") and the external ornaments ("o"). The element
// generator lists them here and asks for one picture at a time; it numbers
// the archive entries, packs them and checks the pixel conventions.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace qiro::elements {

struct FigurativeElement {
    QString code;   // five characters; the first is the family letter
    QString nameFr; // charges: "Catégorie - Sous-catégorie"; ornaments: a plain name
    QString nameEn;
    QStringList entries; // the entries' shown names (their hints), in archive order
    // Parallel to entries: the words a blazon names an entry by beyond its
    // element's name (an alérion among the eagles, a léopard among the lions).
    QList<QStringList> entryKeywords;
    QSize naturalSize; // ornaments: the size that sits around a shield in a 1600 x 1600
                       // armes drawing; charges: a square, scaled to each size folder
};

// The elements of family 'm', 'a' or 'o', in catalogue order.
const std::vector<FigurativeElement>& figurativeElements(char family);

// Draws entry `entry` of element `code` fitted into `box` (aspect kept):
// pure red (255, 0, 0) outside, the figure's body white, its contour and
// inner detail black (at least 2 pixels at their core), anti-aliasing only
// in greys or, on the outer edge, dark reds. `blurredOutline` gives the soft
// contour of the second set's "b" twin. Format_RGB32.
QImage drawFigurative(const QString& code, int entry, QSize box, bool blurredOutline = false);

} // namespace qiro::elements
