#include "core/unpacker/load_packed_file.h"

#include <cstring>
#include <memory>

#include "core/dictionary/packed_format.h"
#include "core/textutil/misc_unit.h"

namespace {

enum class Took { Line, End, CutShort, LongLine, BareLineFeed, ReadFailed };

// Where the next unread byte of F lies in the input.
uint64_t ReadOffset(const TextFile& F) {
  return F.Offset >= 0 ? uint64_t(F.Offset) - (F.End - F.Pos) : 0;
}

// Takes the next line out of the file's buffer, refilling it as needed: a line is taken only
// once its CR and the byte after it are in the buffer, so a line is never split across two
// reads, and the buffer holds at most one unfinished line when it is refilled. The byte after
// a CR is skipped without being looked at (the writer never puts a CR inside a line). The
// file is read forward only, to its end, so it need not be a file that can seek; the bytes
// read are never changed, so that a reader in place leaves its input as it was.
// The next line when it lies whole in the buffer, with the byte after its CR.
inline bool TakeBufferedLine(TextFile& F, const char*& Line, size_t& Len) {
  const char* At = ReadBytes(F) + F.Pos;
  const size_t Avail = F.End - F.Pos;
  const size_t Look = Avail < MaxPackedSection + 1 ? Avail : MaxPackedSection + 1;
  const void* Cr = std::memchr(At, '\r', Look);
  if (!Cr) return false;
  const size_t I = size_t(static_cast<const char*>(Cr) - At);
  if (I + 1 >= Avail) return false;
  Line = At;
  Len = I;
  F.Pos += I + 2;
  return true;
}

Took NextLineAfterRefill(TextFile& F, const char*& Line, size_t& Len, int& ReadError) {
  static_assert(MaxPackedSection + 2 <= FileBufferSize);
  for (;;) {
    if (TakeBufferedLine(F, Line, Len)) return Took::Line;
    const char* At = ReadBytes(F) + F.Pos;
    const size_t Avail = F.End - F.Pos;
    if (Avail > MaxPackedSection && !std::memchr(At, '\r', MaxPackedSection + 1))
      return Took::LongLine;  // longer than any line the writer makes
    if (F.AtEnd) {
      if (Avail == 0) return Took::End;
      // The writer never writes an LF but in a line end: a tail holding one is no cut.
      return std::memchr(At, '\n', Avail) ? Took::BareLineFeed : Took::CutShort;
    }
    if (const FillResult Filled = FillBuffer(F); !Filled) {
      if (Filled.Error != 0) {
        ReadError = Filled.Error;
        return Took::ReadFailed;
      }
    }
  }
}

// Nearly every line lies whole in the buffer: taken inline, the rest (a refill, the file's
// end, damage) by the loop above.
inline Took NextLine(TextFile& F, const char*& Line, size_t& Len, int& ReadError) {
  if (TakeBufferedLine(F, Line, Len)) return Took::Line;
  return NextLineAfterRefill(F, Line, Len, ReadError);
}

// A failure to take the next line, which begins at Offset, of the volume's game Game.
void TakeFailure(Took T, LoadOutcome& Out, int32_t Game, uint64_t Offset) {
  Out.DamagedGame = Game;
  Out.DamageOffset = Offset;
  switch (T) {
    case Took::CutShort:
    case Took::End:
      Out.Kind = DamageKind::CutShort;
      return;
    case Took::ReadFailed:
      Out.Kind = DamageKind::None;
      return;
    case Took::BareLineFeed:
      Out.Kind = DamageKind::BareLineFeed;
      return;
    default:
      Out.Kind = DamageKind::LongLine;
      return;
  }
}

// The writer never puts a NUL or an LF inside a line: a line that holds one is damage, not
// text, and is reported at the byte. Kind is None for a sound line.
DamageKind ForeignByte(const char* Line, size_t Len, size_t& At) {
  const void* Nul = std::memchr(Line, '\0', Len);
  const void* Lf =
      std::memchr(Line, '\n', Nul ? size_t(static_cast<const char*>(Nul) - Line) : Len);
  if (Lf) {
    At = size_t(static_cast<const char*>(Lf) - Line);
    return DamageKind::LfInLine;
  }
  if (Nul) {
    At = size_t(static_cast<const char*>(Nul) - Line);
    return DamageKind::NulInLine;
  }
  return DamageKind::None;
}

// Room reserved for a volume's lines at the first load: most files fit it without a move,
// and pages never written are never touched. A load that pauses at Room holds at most one
// game more, two lines, and reserves no more than that.
constexpr size_t FirstRoom = size_t(1) << 20;

// Room for the lines of a whole volume: LoadGames stops before a game past MaxGames.
constexpr size_t LineRoom = size_t(2 * MaxGames);

// Bytes made room for Need bytes more after those written, which are kept where they lie
// relative to the block's start.
void GrowBytes(LoadedLinesRec& Lines, size_t Need) {
  size_t Cap = Lines.Cap * 2;
  if (Cap < Lines.Used + Need) Cap = Lines.Used + Need;
  auto Bigger = std::make_unique_for_overwrite<char[]>(Cap);
  if (Lines.Used) std::memcpy(Bigger.get(), Lines.Bytes.get(), Lines.Used);
  Lines.Bytes = std::move(Bigger);
  Lines.Cap = Cap;
}

// The most bytes a game's two lines take in Bytes: NextLine takes no line longer than
// MaxPackedSection; the last line's slack with them.
constexpr size_t GameRoom = 2 * (MaxPackedSection + 1) + LineSlack;

// A line and its NUL appended to Lines, which has room for it (GameRoom is made before each
// game); an empty line is stored as absent. Zeros fill the slack, which the next line
// overwrites: what a decoder reads there is never left unwritten.
void Store(LoadedLinesRec& Lines, const char* Line, size_t Len) {
  LoadedLinesRec::LineRef& Ref = Lines.Refs[Lines.LineCount++];
  Ref.Len = uint32_t(Len);
  if (Len == 0) {
    Ref.Start = LoadedLinesRec::NoLine;
    return;
  }
  char* const At = Lines.Bytes.get() + Lines.Used;
  std::memcpy(At, Line, Len);
  std::memset(At + Len, 0, 1 + LineSlack);
  Ref.Start = uint32_t(Lines.Used);
  Lines.Used += Len + 1;
}

// Whether the unread bytes begin as the version line does, as far as they go: a file that
// does not is no packed file, whatever its lines.
bool BeginsAsVersionLine(const TextFile& F) {
  const std::string_view Whole(VersionTag, VersionTagLen);
  const std::string_view Unread(ReadBytes(F) + F.Pos, F.End - F.Pos);
  return Whole.substr(0, Unread.size()) == Unread.substr(0, Whole.size());
}

void ClearLines(LoadedLinesRec& Lines, size_t Room) {
  const size_t Reserve = Room < FirstRoom ? Room + GameRoom : FirstRoom;
  if (Lines.Cap < Reserve) {
    Lines.Bytes = std::make_unique_for_overwrite<char[]>(Reserve);
    Lines.Cap = Reserve;
  }
  if (!Lines.Refs) Lines.Refs = std::make_unique_for_overwrite<LoadedLinesRec::LineRef[]>(LineRoom);
  Lines.Used = 0;
  Lines.LineCount = 0;
  Lines.GameCount = 0;
}

bool IsVersionLine(const char* Line, size_t Len) {
  return std::string_view(Line, Len) == std::string_view(VersionTag, VersionTagLen);
}

// Lines after the version line, paired into games, up to the next volume's version line
// (MoreVolumes), or until the lines held reach Room after a whole game (MoreGames). A game is
// counted once its move line is stored, so that a file that ends after a tag line leaves
// only whole games.
void LoadGames(LoadedLinesRec& Lines, TextFile& F, LoadOutcome& Out, size_t Room) {
  const char* Line = nullptr;
  size_t Len = 0;
  for (bool IsTagLine = true;; IsTagLine = !IsTagLine) {
    if (IsTagLine) {
      if (Lines.GameCount > 0 && Lines.Used >= Room) {
        Out.MoreGames = true;
        return;
      }
      if (Lines.Cap - Lines.Used < GameRoom) GrowBytes(Lines, GameRoom);
    }
    const uint64_t LineStart = ReadOffset(F);
    const int32_t Game = Lines.GamesBefore + Lines.GameCount + 1;
    const Took T = NextLine(F, Line, Len, Out.ReadError);
    if (T == Took::End && IsTagLine) return;
    if (T != Took::Line) return TakeFailure(T, Out, Game, LineStart);
    ++Lines.LineNo;
    if (IsTagLine && std::string_view(Line, Len) == std::string_view(VersionTag, VersionTagLen)) {
      Out.MoreVolumes = true;
      return;
    }
    // Also what keeps Store within LineRoom.
    if (IsTagLine && Lines.GamesBefore + Lines.GameCount >= MaxGames) {
      Out.Kind = DamageKind::TooManyGames;
      Out.DamagedGame = Game;
      Out.DamageOffset = LineStart;
      return;
    }
    size_t At = 0;
    if (const DamageKind K = ForeignByte(Line, Len, At); K != DamageKind::None) {
      Out.Kind = K;
      Out.DamagedGame = Game;
      Out.DamageOffset = LineStart + At;
      return;
    }
    Store(Lines, Line, Len);
    if (!IsTagLine) ++Lines.GameCount;
  }
}

void LoadVolume(LoadedLinesRec& Lines, TextFile& F, LoadOutcome& Out, size_t Room) {
  Out.MoreVolumes = false;
  Out.MoreGames = false;
  Lines.FirstOffset = ReadOffset(F);
  LoadGames(Lines, F, Out, Room);
  Lines.LineCount = size_t(2 * Lines.GameCount);  // a tag line without its move line goes
}

}  // namespace

uint64_t GameOffset(const LoadedLinesRec& L, int G) {
  uint64_t Offset = L.FirstOffset;
  for (size_t I = 0; I < size_t(2 * G - 2); ++I) Offset += L.Refs[I].Len + 2;  // and its CR LF
  return Offset;
}

LoadOutcome LoadPackedFile(LoadedLinesRec& Lines, TextFile& F,
                           const std::function<bool()>& AcceptOtherVersion, size_t Room) {
  ClearLines(Lines, Room);
  Lines.GamesBefore = 0;
  LoadOutcome Out;
  const char* Line = nullptr;
  size_t Len = 0;
  const Took T = NextLine(F, Line, Len, Out.ReadError);
  if (T == Took::Line) {
    ++Lines.LineNo;
    if (!IsVersionLine(Line, Len) && !(AcceptOtherVersion && AcceptOtherVersion())) {
      Out.Declined = true;
      return Out;
    }
    Out.PastVersionLine = true;
    LoadVolume(Lines, F, Out, Room);
  } else if (T == Took::End) {
    Out.Kind = DamageKind::Empty;
  } else {
    TakeFailure(T, Out, 0, 0);
    if (T != Took::ReadFailed && !BeginsAsVersionLine(F))
      Out.Kind = T == Took::CutShort ? DamageKind::UnendedNoVersionLine : DamageKind::NoVersionLine;
  }
  return Out;
}

LoadOutcome LoadNextVolume(LoadedLinesRec& Lines, TextFile& In, size_t Room) {
  ClearLines(Lines, Room);
  Lines.GamesBefore = 0;
  LoadOutcome Out;
  Out.PastVersionLine = true;
  LoadVolume(Lines, In, Out, Room);
  return Out;
}

LoadOutcome LoadMoreGames(LoadedLinesRec& Lines, TextFile& In, size_t Room) {
  Lines.GamesBefore += Lines.GameCount;
  ClearLines(Lines, Room);
  LoadOutcome Out;
  Out.PastVersionLine = true;
  LoadVolume(Lines, In, Out, Room);
  return Out;
}
