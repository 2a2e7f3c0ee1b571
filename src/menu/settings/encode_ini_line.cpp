#include <cstring>

#include "menu/settings/ini_codec.h"
#include "menu/settings/settings_file.h"
#include "core/vorlane.h"

char* EncodeIniLine(unsigned char* Image, size_t Size) {
  const size_t Last = Size - 2;  // the last data byte; Size - 1 is the end mark
  for (int Slot = 0; Slot < kMarkerSlots; ++Slot) Image[Slot] = kNoMarker;

  bool Occurs[256] = {};
  for (size_t I = kDataStart; I <= Last; ++I) Occurs[Image[I]] = true;
  int Found = 0;
  for (int V = kFirstMarker; V <= kLastMarker && Found < kMarkerSlots; ++V)
    if (!Occurs[V]) Image[Found++] = static_cast<unsigned char>(V);
  if (Found == 0) return nullptr;

  const unsigned char C0 = Image[0];
  for (size_t I = kDataStart; I <= Last; ++I)
    if (Image[I] == 0) Image[I] = C0;
  Image[Size - 1] = 0;

  // Runs are cut from their left end, longest first: 70 zeros become c2 c2 and four c0,
  // which the later stages take up.
  char* Data = reinterpret_cast<char*>(Image) + kDataStart;
  char Run[kRunLength[1] + 1];
  for (int Slot = 1; Slot < Found; ++Slot) {
    std::memset(Run, C0, kRunLength[Slot]);
    Run[kRunLength[Slot]] = 0;
    const char Marker[2] = {static_cast<char>(Image[Slot]), 0};
    // Every replacement shortens the text, so no spare buffer is needed; a refusal would
    // leave runs unencoded, and then no line is made.
    bool Refused = false;
    while (ReplaceInBuffer(Marker, Run, Data, nullptr, Size - kDataStart, &Refused)) {
    }
    if (Refused) return nullptr;
  }
  return reinterpret_cast<char*>(Image);
}
