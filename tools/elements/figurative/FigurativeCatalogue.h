// The table behind figurativeElements(): every element with the drawing of
// each of its entries.
#pragma once

#include "Art.h"
#include "FigurativeArt.h"

#include <functional>
#include <vector>

namespace qiro::elements {

struct FigurativeRecipe {
    FigurativeElement element;
    std::vector<std::function<Art()>> entries; // parallel to element.entries
};

// The recipes of family 'm', 'a' or 'o' in catalogue order.
const std::vector<FigurativeRecipe>& figurativeRecipes(char family);

// A drawing fitted into `box` (aspect kept, centred, with room for the contour).
QImage drawArt(const Art& art, QSize box, bool blurredOutline);

} // namespace qiro::elements
