/*
 * Cleans the program folder once and drops any trailing separator, so appended literals like
 * "/tempi" join with one separator.
 */
#include "RetoucherPaths.h"

#include <QDir>

namespace keldoran {

RetoucherPaths::RetoucherPaths(const QString& programFolder)
    : folder_(QDir::cleanPath(programFolder))
{
    if (folder_.endsWith(QLatin1Char('/')) && folder_.size() > 1) folder_.chop(1);
}

} // namespace keldoran
