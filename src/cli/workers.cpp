#include <cstdlib>
#include <string>

#include "cli/file_operations.h"
#include "core/vorlane.h"
#include "platform/ordered_pool.h"

// Starting the workers costs more (some milliseconds) than a small input takes on one thread.
int CliWorkers(const CliOptions& Options, int64_t InputSize) {
  if (Options.Threads == 0 && InputSize >= 0 && InputSize < vorlane::SmallInputBytes) return 1;
  return WorkerCount(int(Options.Threads));
}

size_t CliChunkSize() {
  const char* Test = std::getenv("VORLANE_TEST_CHUNK_BYTES");
  if (!Test) return 0;
  char* End = nullptr;
  const unsigned long Bytes = std::strtoul(Test, &End, 10);
  return End != Test && *End == '\0' && Bytes > 0 ? size_t(Bytes) : 0;
}
