/*
 * Classifies tool numbers and reads a tool number from its action name.
 */
#include "Tools.h"

namespace keldoran {

bool isSelectionTool(int tool)
{
    return tool == RectangleSelection || tool == EllipseSelection || tool == PolygonSelection ||
           tool == FreehandSelection || tool == MagicWand;
}

bool isDrawingTool(int tool)
{
    return tool == Pencil || tool == LineTool || tool == Eraser;
}

int toolOfActionName(const QString& name)
{
    // For example, "tsxm_700" gives 700, while "tsxm_0" and "tsxm_x" give 0.
    if (!name.startsWith(QLatin1String("tsxm_"))) return 0;
    bool ok = false;
    const int n = name.mid(5).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace keldoran
