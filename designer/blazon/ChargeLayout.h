#pragma once
// Where the charges of a blazon stand: boxes (squares) in drawing pixels,
// from their number and arrangement, on the field, around an ordinary
// ("accompagné de") or along it ("chargé de"). The boxes never overlap and
// stay inside the area they are given.

#include <QList>
#include <QRectF>
#include <QString>

namespace qiro::blazon {

class ChargeLayout {
public:
    // The rows of an arrangement, top to bottom: "2 et 1" {2, 1}, "3, 2 et 1"
    // {3, 2, 1}; the usual rows of count when the arrangement names none
    // (3: 2 and 1; 6: 3, 2, 1…); "en pal" one a row, "en fasce" one row.
    static QList<int> rows(int count, const QString& arrangement);

    // On the field (or a part of it): "en chef" keeps to its top third, "en
    // pointe" to its bottom third, "en orle" follows its edge, "en bande"
    // and "en barre" its diagonals, "en croix" and "en sautoir" their arms,
    // "2 en chef et 1 en pointe" each group its part; anything else by rows.
    static QList<QRectF> onField(int count, const QString& arrangement, const QRectF& area);

    // Around an ordinary of the field: in the parts it leaves free (a fess:
    // above and below; a chevron: the two upper corners and below; a pale:
    // both sides; a cross or a saltire: its four cantons…).
    static QList<QRectF> around(const QString& ordinary, int count, const QRectF& field);

    // Along an ordinary whose picture covers box: a row along a fess or a
    // chief, a column along a pale, the diagonal of a bend, the arms of a
    // cross, the edge of a bordure.
    static QList<QRectF> along(const QString& ordinary, int count, const QRectF& box,
                               const QRectF& field);
};

} // namespace qiro::blazon
