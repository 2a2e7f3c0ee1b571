// Temporary stand-in until the unpack pass lands; delete this file in the commit that adds
// the real UnpackRun (src/driver/unpack_run.cpp).
#include "driver/error_screens.h"
#include "driver/unpack_run.h"

void UnpackRun(WorkRec&, RunRec&) { FatalError("unpack pass not built yet"); }
