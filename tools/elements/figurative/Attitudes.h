// The attitudes of the principal beasts and birds, composed from the
// silhouettes with cuts and overlays, and the charges that no silhouette
// shows, drawn from our own paths. Every drawing faces dexter (the viewer's
// left) unless its name says otherwise.
#pragma once

#include "Art.h"

namespace qiro::elements {

// Where a drawing lies, as fractions of its bounds: (0, 0) is its top left
// corner, (1, 1) its bottom right.
QPointF at(const Art& art, double fx, double fy);
QRectF within(const Art& art, double fx, double fy, double fw, double fh);

// The part of `art` above the fraction `keep` of its height: cut off
// straight ("coupé") or with ragged tufts ("arraché").
Art couped(const Art& art, double keep);
Art erased(const Art& art, double keep);
// The upper part of a beast issuing from a line ("issant"): cut off at
// `keep` of its height, its lower corners left out.
Art issuing(const Art& art, double keep);

// The walking body `body` (an icon facing right) under the head `head`
// (an icon facing right); the result faces right too.
Art withHeadOf(const QString& body, const QString& head);

// The front of a figure facing dexter: what lies left of the fraction
// `width` of its width and above the fraction `height` of its height,
// cut off straight (a boar's head, "hure", or a stag's head in profile).
Art foreQuarter(const Art& art, double width, double height);

enum class LionTail { Plain, Forked, Crossed };
// The lion rampant with its head looking back ("regardant") or the tail
// forked ("à la queue fourchée") or crossed in saltire ("passée en sautoir").
Art lionRampantVariant(bool regardant, LionTail tail);
// Walking with a foreleg raised, the head in profile or, guardant (the
// "léopard"), full face.
Art lionPassant(bool guardant);
// Standing with its four feet on the ground ("arrêté", statant).
Art lionStatant();
// Sitting on its haunches ("assis", sejant).
Art lionSejant();
// Lying with the head raised ("couché").
Art lionCouchant();
// The rampant lion springing forward with both hind legs together.
Art lionSalient();

// A beast whose silhouette (facing dexter) walks or stands, its legs
// below `belly` (a fraction of its height) replaced by legs stretched out
// fore and aft as in a gallop ("courant"). `fore` and `hind` are the
// legs' roots as fractions of its bounds; `leg` their width as a fraction
// of its width.
Art running(const Art& standing, double belly, QPointF fore, QPointF hind, double leg);

enum class HorseAttitude { Passant, Rearing, Courant, Salient };
// The horse facing dexter: walking with a foreleg raised ("passant"),
// rearing ("cabré"), galloping ("courant") or leaping ("saillant"); with
// `unicorn` the head bears the horn.
Art horse(HorseAttitude attitude, bool unicorn = false);

// The eagle displayed with two heads ("bicéphale").
Art eagleDoubleHeaded();
// The eaglet displayed without beak or feet ("alérion").
Art alerion();
// The eagle displayed with the tips of its wings pointing down ("au vol abaissé").
Art eagleWingsInverted();

// The scallop seen from its back: a ribbed fan with two ears at the hinge.
Art scallop();
// A broad arrowhead whose inner edges are engrailed.
Art pheon();
// Two leather water bags hung from a yoke.
Art waterBouget();
// The sleeve of a medieval gown with its long hanging cuff.
Art maunch();
// A sheaf of wheat bound at its waist.
Art garb();
// A star of `rays` wavy rays.
Art estoile(int rays);
// The heraldic rose: five petals, five barbs between them and a seeded heart.
Art heraldicRose();
// The fleur-de-lis with stamens sprouting between its petals.
Art fleurFlorencee();

} // namespace qiro::elements
