#pragma once
// The structured description of a coat of arms: what a blazon says, in the
// words of a French blazon (singular, lower case: "fleur de lys", "gueules",
// "hermine"). The blazon parser writes it, the register generator's arms
// convert to it, and the arms builder draws it.
//
// A description holds one shield, or four numbered quarters when the arms
// are quartered. A shield is its field (plain, parted or semé), its
// ordinaries (the chief and the bordure among them) and its charges; a
// parted field whose parts are blazoned each ("parti : au 1 …, au 2 …")
// holds one shield per part, in reading order, and those parts may be
// parted in turn. Its own ordinaries and charges then lie over all the
// parts ("brochant sur le tout"), and an escutcheon over all ("sur le
// tout") is a shield of its own.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qiro::blazon {

// "armé de gueules": the part ("armé") and its tincture.
struct Detail {
    QString part;
    QString tincture;
    bool operator==(const Detail&) const = default;
};

struct ChargeGroup {
    int count = 1;
    QString name;        // "fleur de lys"
    QString tincture;    // "or"
    QString attitude;    // "rampant", "passant contourné"; empty when none is said
    QString arrangement; // "2 et 1", "en chef", "en pal", "en orle"…; empty: the usual one
    QList<Detail> details;
    QString on;                // the ordinary (or charge) they lie on; empty on the field
    bool accompanying = false; // set around an ordinary ("accompagné de")
    bool operator==(const ChargeGroup&) const = default;
};

struct Ordinary {
    QString name;  // "fasce", "chef", "bordure"
    int count = 1; // "deux fasces"
    QString line;  // "ondé", "engrêlé"…; empty for straight lines
    QString tincture;
    bool operator==(const Ordinary&) const = default;
};

struct Field {
    QString partition;     // empty for a plain field: "parti", "coupé", "fascé"…
    QStringList tinctures; // the field's tincture, or the partition's in order
    QString line;          // the partition line ("parti ondé")
    int pieces = 0;        // "fascé … de six pièces"; 0 when not said
    QString seme;          // the charge strewn over the field ("fleur de lys"), empty when none
    QString semeTincture;
    bool operator==(const Field&) const = default;
};

struct Shield {
    Field field;
    QList<Ordinary> ordinaries;
    QList<ChargeGroup> charges;
    std::vector<Shield> parts;   // empty, or one per part of field.partition
    std::vector<Shield> overall; // empty, or the escutcheon over all
    bool operator==(const Shield&) const = default;
};

// How many parts a partition blazoned part by part holds (0: not one that
// can be blazoned so).
int partsOf(const QString& partition);

struct ArmsDescription {
    // One shield, or four quarters (1 to 4 in reading order).
    QList<Shield> quarters;
    bool quartered() const { return quarters.size() == 4; }
    bool operator==(const ArmsDescription&) const = default;
};

} // namespace qiro::blazon
