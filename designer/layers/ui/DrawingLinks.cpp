/*
 * One DrawingLinks shared by the program, made on first use.
 */
#include "DrawingLinks.h"

namespace qiro {

DrawingLinks& DrawingLinks::global()
{
    static DrawingLinks links;
    return links;
}

} // namespace qiro
