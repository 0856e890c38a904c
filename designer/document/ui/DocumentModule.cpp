#include "DocumentModule.h"

namespace qiro {

// Filled by the drawing subsystem.
void DocumentModule::createToolWindows(TFP&) {}
void DocumentModule::installCommands(ActionRegistry&) {}

} // namespace qiro
