#include <string>

#include "cli/input_kind.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

void FuzzInputKind(std::string_view Input) {
  const InputHeadRec Whole = RecogniseInput(Input, true);
  if (Whole.Kind == InputKind::NeedMore) PropertyFailed("a whole input of no kind");
  // The program decides on the first bytes it has read: each start of the input is either
  // undecided or of the kind of the whole.
  const size_t Most = Input.size() < InputHeadBytes ? Input.size() : InputHeadBytes;
  for (size_t N = 0; N <= Most; ++N) {
    const InputHeadRec Part = RecogniseInput(Input.substr(0, N), false);
    if (Part.Kind != InputKind::NeedMore &&
        (Part.Kind != Whole.Kind || Part.Format != Whole.Format))
      PropertyFailed("the first " + std::to_string(N) + " bytes are told otherwise than the whole");
  }
}
