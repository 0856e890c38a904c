// Stands in for the figurative artwork while its folder holds no drawing code:
// no figurative element, so only the geometric catalogue is generated.
#include "figurative/FigurativeArt.h"

namespace qiro::elements {

const std::vector<FigurativeElement>& figurativeElements(char)
{
    static const std::vector<FigurativeElement> none;
    return none;
}

QImage drawFigurative(const QString&, int, QSize, bool)
{
    return {};
}

} // namespace qiro::elements
