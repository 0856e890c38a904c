#pragma once
// Drawing the arms a description gives: a new écu whose layers are the
// shield shape, the field, the partition, each ordinary and each group of
// charges, every one a catalogue element coloured with its tincture (or
// fur) from a palette, named after what it is ("Champ", "Fasce", "Lion") so
// that the user can go on by hand. Building records no step: the drawing
// opens as it was built, with no filter applied and the blazon as its text.

#include "blazon/ArmsDescription.h"
#include "blazon/BlazonLexicon.h"
#include "shell/Paths.h"

#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

namespace qiro {
class Drawing;
class TinctureSet;
} // namespace qiro

namespace qiro::blazon {

struct ArmsBuildOptions {
    int shield = 0;     // entry of the shield shapes archive, 0 the first
    QString palette;    // empty: the first palette
    QString tempFolder; // ending with "/"; empty: the program's temporary folder
    // Called after each layer made, with the number made so far; building
    // stops (and fails) when it returns false.
    std::function<bool(int layers)> progress;
};

struct ArmsBuild {
    std::unique_ptr<Drawing> drawing; // null on failure
    QString error;                    // why it failed
    QStringList notDrawn;             // what has no picture or no tincture to draw it
};

class ArmsBuilder {
public:
    // The field of every shield shape of the catalogue, in drawing pixels.
    static QRectF fieldBox();

    explicit ArmsBuilder(Paths paths, const BlazonLexicon& lexicon = BlazonLexicon::builtIn());

    // A new drawing named `name` (its file path) in the program's temporary
    // folder, holding the arms, with `blazon` as its text.
    ArmsBuild build(const ArmsDescription& arms, const QString& blazon, const QString& name,
                    const ArmsBuildOptions& options = {}) const;

private:
    class Session;
    Paths paths_;
    const BlazonLexicon& lexicon_;
};

} // namespace qiro::blazon
