#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "reader_runs.h"

// The bytes as a PGN file through the pack pass's reader, from memory and from a file: the
// runs of clean lines give what the line reader alone gives, call by call.
void FuzzCleanLines(std::string_view Input) {
  for (const ReaderSource From : {ReaderSource::Memory, ReaderSource::File}) {
    const std::string Why =
        FirstDifference(ReadVolumes(Input, false, From), ReadVolumes(Input, true, From));
    if (!Why.empty()) PropertyFailed("the runs of clean lines read otherwise: " + Why);
  }
}
