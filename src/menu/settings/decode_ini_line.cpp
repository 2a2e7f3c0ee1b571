#include <cstring>

#include "menu/settings/ini_codec.h"
#include "menu/settings/settings_file.h"
#include "core/vorlane.h"

namespace {
inline constexpr size_t kWorkSize = 2 * RunRecSize;

template <int Cap>
bool WithinCapacity(const ShortStr<Cap>& S) {
  return S.Len <= Cap;
}
}  // namespace

bool DecodeIniLine(const char* Line, RunRec& Target, size_t Size) {
  // The working area is sized for the program's record; a larger one cannot be expanded here.
  if (Size < kDataStart + 2 || Size > RunRecSize) return false;
  const size_t LineLen = strnlen(Line, kWorkSize);
  if (LineLen < kDataStart || LineLen >= kWorkSize) return false;

  char Work[kWorkSize];
  char Spare[kWorkSize];
  std::memcpy(Work, Line, LineLen + 1);
  const char C0 = Work[0];

  char Run[kRunLength[1] + 1];
  for (int Slot = kMarkerSlots - 1; Slot >= 1; --Slot) {
    std::memset(Run, C0, kRunLength[Slot]);
    Run[kRunLength[Slot]] = 0;
    const char Marker[2] = {Work[Slot], 0};
    bool Overflow = false;
    // A line that would grow past the working area is damaged (a marker equal to c0 even
    // grows without end): it is refused there, never expanded further.
    while (
        ReplaceInBuffer(Run, Marker, Work + kDataStart, Spare, kWorkSize - kDataStart, &Overflow)) {
    }
    if (Overflow) return false;
  }
  if (std::strlen(Work) != Size - 1) return false;

  unsigned char Image[RunRecSize] = {};
  std::memcpy(Image, Work, Size);  // the Size - 1 characters and the terminating zero
  for (size_t I = kDataStart; I <= Size - 2; ++I)
    if (Image[I] == static_cast<unsigned char>(C0)) Image[I] = 0;

  RunRec Decoded;
  std::memcpy(&Decoded, Image, sizeof Decoded);
  std::memset(Decoded.Marks, 0, sizeof Decoded.Marks);
  Decoded.EndMark = 0;
  // A text longer than its field would be read past the field by everything that shows or
  // uses it: such a record is refused like a line of the wrong length.
  if (!WithinCapacity(Decoded.Version) || !WithinCapacity(Decoded.PgnInput) ||
      !WithinCapacity(Decoded.PackedOutput) || !WithinCapacity(Decoded.PackedInput) ||
      !WithinCapacity(Decoded.PgnOutput))
    return false;
  std::memcpy(&Target, &Decoded, Size);
  return true;
}
