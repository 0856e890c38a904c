#pragma once
// Test fixtures set a drawing's content directly, as the file reader does:
// the state they build is where the history starts, not a step of it.

#include "document/DrawingChange.h"

namespace qiro::test {

inline DrawingContent& edit(Drawing& d)
{
    return DrawingChange(d, kStepChange, DrawingChange::Record::Silently).content();
}

} // namespace qiro::test
