#include "FillMask.h"

#include <algorithm>

namespace qiro {

qint64 FillMask::count() const
{
    return std::count(bits_.begin(), bits_.end(), quint8(1));
}

} // namespace qiro
