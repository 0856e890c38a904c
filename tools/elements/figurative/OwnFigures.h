// Charges that no single icon shows truly, composed from several with cuts.
#pragma once

#include "Art.h"

namespace qiro::elements {

// The lion rampant facing dexter, crowned or not.
Art lionRampant(bool crowned = false);

} // namespace qiro::elements
