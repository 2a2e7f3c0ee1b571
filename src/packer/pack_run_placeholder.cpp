// Temporary stand-in until the pack pass lands; delete this file in the commit that adds the
// real PackRun.
#include "driver/error_screens.h"
#include "packer/pack_run.h"

void PackRun(WorkRec&, RunRec&) { FatalError("pack pass not built yet"); }
