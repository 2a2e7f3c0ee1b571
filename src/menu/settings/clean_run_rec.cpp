#include <cstring>
#include <string_view>

#include "menu/settings/settings_file.h"

namespace {
// A length byte above the capacity (a record from elsewhere) is read as the capacity, so
// nothing past the field is taken.
template <int Cap>
std::string_view Bounded(const ShortStr<Cap>& S) {
  return {S.Ch, S.Len <= Cap ? S.Len : size_t(Cap)};
}
}  // namespace

void CleanRunRec(RunRec& Run) {
  // Built in a zero-filled scratch record, so every byte behind a text is zero: the codec
  // compacts those zeros.
  RunRec Scratch{};
  Scratch.Version.Assign(Bounded(Run.Version));
  Scratch.PgnInput.Assign(Bounded(Run.PgnInput));
  Scratch.PackedOutput.Assign(Bounded(Run.PackedOutput));
  Scratch.PackedInput.Assign(Bounded(Run.PackedInput));
  Scratch.PgnOutput.Assign(Bounded(Run.PgnOutput));
  Scratch.ClearIni = Run.ClearIni;
  Scratch.Mode = Run.Mode;
  std::memcpy(&Run, &Scratch, sizeof Run);
}
