// The helpers that build the tables of the figurative catalogue: an entry
// is a shown name and the recipe of its drawing; a table numbers the
// elements of one family.
#pragma once

#include "FigurativeCatalogue.h"

#include <QSize>

namespace qiro::elements {

struct Variant {
    QString hint;
    std::function<Art()> art;
    QStringList keywords; // French words a blazon names this entry by
};

class Table {
public:
    Table(char family, int firstNumber) : family_(family), next_(firstNumber) {}

    // `natural` stays empty for a charge (a square); an ornament gives the
    // width it takes in a 1600 x 1600 armes drawing, its height following
    // the drawing's proportions.
    void add(const QString& fr, const QString& en, std::vector<Variant> variants,
             int naturalWidth = 0);

    // Appends entries to the element named `fr` (false when there is none).
    bool extend(const QString& fr, std::vector<Variant> variants);

    std::vector<FigurativeRecipe> take() { return std::move(recipes_); }

private:
    char family_;
    int next_;
    std::vector<FigurativeRecipe> recipes_;
};

// One entry: a Game Icons silhouette as drawn.
Variant E(const char* name, const char* hint);
// One entry: the silhouette mirrored.
Variant M(const char* name, const char* hint);
// One entry: the silhouette turned clockwise by `degrees`, mirrored first
// when asked.
Variant R(const char* name, double degrees, const char* hint, bool mirror = false);
// One entry drawn by a recipe of its own.
Variant D(const char* hint, std::function<Art()> art);
// The entry `v` also found by the French words `keywords`.
Variant K(Variant v, std::initializer_list<const char*> keywords);
// The drawing of `v` mirrored, under another hint.
Variant mirroredAs(const Variant& v, const char* hint);
// The drawing of `v` turned clockwise by `degrees`, under another hint.
Variant turnedAs(const Variant& v, double degrees, const char* hint);

std::vector<FigurativeRecipe> ornamentRecipes();

// Two wings joined at their bases (a "vol"), for charges and crests.
Art wingPair();

} // namespace qiro::elements
