#include <cstring>
#include <string_view>

#include "platform/text_file.h"
#include "menu/settings/settings_file.h"

namespace {
inline constexpr size_t kMaxLine = RunRecSize - 1;
// Two bytes beyond the longest line are enough to see whether a CR there ends it.
inline constexpr size_t kLookAhead = kMaxLine + 2;
inline constexpr char kStoredVersion[] = "@1.0 (";

// The first kLookAhead bytes of the file (fewer when it is shorter).
size_t ReadHead(TextFile& F, char* Head) {
  size_t N = 0;
  for (;;) {
    while (F.Pos < F.End && N < kLookAhead) Head[N++] = F.Buf[F.Pos++];
    if (N == kLookAhead || !FillBuffer(F)) return N;
  }
}
}  // namespace

bool LoadSettings(RunRec& Run) {
  TextFile F;
  if (!OpenForReading(F, IniFileName)) return false;
  char Head[kLookAhead];
  const size_t N = ReadHead(F, Head);
  CloseFile(F);

  // The line is binary: LF is ordinary data and so is a CR inside it (the length byte of a
  // 13-character name); only CR LF, or a CR at the end of the file, ends it.
  size_t Len = N;
  for (size_t I = 0; I < N; ++I) {
    if (Head[I] == '\r' && (I + 1 == N || Head[I + 1] == '\n')) {
      Len = I;
      break;
    }
  }
  if (Len > kMaxLine) Len = kMaxLine;
  char Line[RunRecSize];
  std::memcpy(Line, Head, Len);
  Line[Len] = 0;

  if (std::string_view(Line, Len).find(kStoredVersion) == std::string_view::npos) return false;
  return DecodeIniLine(Line, Run, RunRecSize);
}
