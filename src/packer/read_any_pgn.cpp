#include "packer/read_any_pgn.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "packer/find_chunk_cut.h"
#include "packer/pack_chunk.h"
#include "packer/pack_pass.h"
#include "packer/pgn_text_lines.h"
#include "packer/read_pgn_line.h"

namespace {

// Input is read in blocks of this size; a game's text is kept whole across them. Blocks much
// smaller than a chunk keep the buffer, whose every page is written, close to a chunk's size.
constexpr size_t ReadSize = size_t(64) << 10;
// The buffer holds a chunk and this many blocks more: the unread tail, less than a block or
// two, is moved to its start only when the next block does not fit behind it.
constexpr size_t SpareBlocks = 2;

// The input held: Bytes[0..Len), whose pages are written by the reads alone.
struct BufferRec {
  std::unique_ptr<char[]> Bytes;
  size_t Cap = 0;
  size_t Len = 0;
  size_t Least = 0;  // the capacity first taken
  uint64_t Dropped = 0;  // the input's bytes before Bytes
  bool AtEnd = false;
  int ReadError = 0;
  uint64_t Taken = 0;
  std::string_view Data() const { return {Bytes.get(), Len}; }
};

// Makes room for Size more bytes behind the held ones, dropping those before Scan.Pos when
// there is none.
void MakeRoom(BufferRec& B, GameScanRec& Scan, size_t Size) {
  if (B.Cap - B.Len >= Size) return;
  const size_t Kept = B.Len - Scan.Pos;
  if (B.Cap - Kept >= Size) {
    if (Kept) std::memmove(B.Bytes.get(), B.Bytes.get() + Scan.Pos, Kept);
  } else {
    // Grown by doubling: a long stretch read a block at a time is copied a few times only.
    const size_t Cap = std::max({Kept + Size, 2 * B.Cap, B.Least});
    auto Bigger = std::make_unique_for_overwrite<char[]>(Cap);
    if (Kept) std::memcpy(Bigger.get(), B.Bytes.get() + Scan.Pos, Kept);
    B.Bytes = std::move(Bigger);
    B.Cap = Cap;
  }
  B.Dropped += Scan.Pos;
  B.Len = Kept;
  Scan.Pos = 0;
}

// After a chunk is taken: when the next one would not fit behind it, its tail is moved to the
// buffer's start now, while it is short, not later with the blocks read after it.
void MoveTailEarly(BufferRec& B, GameScanRec& Scan) {
  if (B.Cap - Scan.Pos < B.Least) MakeRoom(B, Scan, B.Cap - (B.Len - Scan.Pos));
}

// Reads another block of Size bytes behind the held ones; a Ctrl-Z ends the input.
void ReadMore(TextFile& In, BufferRec& B, GameScanRec& Scan, size_t Size) {
  MakeRoom(B, Scan, Size);
  char* const New = B.Bytes.get() + B.Len;
  const size_t Got = ReadBlock(In, New, Size);
  size_t Kept = Got;
  if (const void* Z = std::memchr(New, '\x1a', Got)) {
    Kept = size_t(static_cast<const char*>(Z) - New);
    B.AtEnd = true;
  } else if (Got < Size) {
    B.AtEnd = true;
    B.ReadError = IoResult();
  }
  B.Len += Kept;
  B.Taken += Kept;
}

// The number of the first line from Scan.Pos on that is neither empty nor blank.
int64_t FirstLineOfText(std::string_view Data, const GameScanRec& Scan) {
  int64_t LineNo = Scan.LineNo + 1;
  PgnLineRec Line;
  for (size_t Pos = Scan.Pos; Pos < Data.size() && CutPgnLine(Data, Pos, Data.size(), true, Line);
       Pos = Line.Next, ++LineNo) {
    if (!IsBlankLine(Data.substr(Line.Begin, Line.End - Line.Begin))) break;
  }
  return LineNo;
}

enum class Step { Done, Skipped, NeedMore, Stopped };

// Keeping the layout, a game read on its own is held until the next game's first byte is
// found: the empty lines after it are its own (find_layout.h), as in a chunk.
struct PendingGameRec {
  bool Has = false;
  std::string Written;
  std::string Text;  // from the game's first byte on
};

bool KeepsLayout(const AnyReadStart& From) { return From.Layout && From.Layout->Keep; }

// Hands the held game on with the layout of Text; false when the hook stopped the pass.
bool HandOnPending(PendingGameRec& P, const AnyReadStart& From, const AnyReadHooks& Hooks) {
  if (!P.Has) return true;
  P.Has = false;
  From.Layout->Misses += !AddGameLayout(P.Text, From.Layout->Rule, P.Written);
  const std::vector<size_t> Ends{P.Written.size()};
  return Hooks.Games(P.Written, Ends);
}

// Packs the chunk at Scan.Pos as a worker would (PackAnyChunk). Skipped when that chunk is
// not clean: it then goes game by game up to SlowUntil (an offset in the input). R is where
// every chunk is packed, its buffers kept from one to the next.
Step PackWholeChunk(BufferRec& B, GameScanRec& Scan, WorkRec& Work, const AnyReadStart& From,
                    const AnyReadHooks& Hooks, uint64_t& SlowUntil, ChunkPackRec& R,
                    PendingGameRec& Pending) {
  const std::string_view Avail = B.Data().substr(Scan.Pos);
  const size_t Cut = FindChunkCut(Avail, From.ChunkSize);
  if (Cut == NoChunkCut && !B.AtEnd) {
    if (Avail.size() <= MaxChunksWithoutCut * From.ChunkSize) return Step::NeedMore;
    SlowUntil = B.Dropped + B.Len;
    return Step::Skipped;
  }
  const size_t Len = Cut == NoChunkCut ? Avail.size() : Cut;
  SlowUntil = B.Dropped + Scan.Pos + Len;
  if (Len == 0) return Step::Skipped;
  PackAnyChunkInto(Work, Avail.substr(0, Len), Len == Avail.size(), Scan.AtStart, From.Strip, R);
  if (!R.Clean) return Step::Skipped;
  if (KeepsLayout(From)) {
    const size_t Lead = AddChunkLayout(Avail.substr(0, Len), Scan.AtStart, From.Layout->Rule, R);
    From.Layout->Misses += R.LayoutMisses;
    Pending.Text.append(Avail.substr(0, Lead));
    if (!HandOnPending(Pending, From, Hooks)) return Step::Stopped;
  }
  // The rejects first, as the parallel pass reports a chunk's.
  for (ChunkRejectRec& Reject : R.Rejects) {
    Reject.Why.LineNo += Scan.LineNo;
    if (!Hooks.Reject(Reject.Why, Reject.Text)) return Step::Stopped;
  }
  if (!R.GameEnds.empty() && !Hooks.Games(R.Packed, R.GameEnds)) return Step::Stopped;
  Scan.Pos += Len;
  Scan.LineNo += R.Lines;
  Scan.AtStart = false;
  return Step::Done;
}

}  // namespace

AnyReadEnd ReadAnyPgn(TextFile& In, WorkRec& Work, const AnyReadStart& From,
                      const AnyReadHooks& Hooks) {
  AnyReadEnd End;
  BufferRec B;
  B.Least = From.ChunkSize + SpareBlocks * ReadSize;
  GameScanRec Scan;
  Scan.LineNo = From.LineNo;
  Scan.AtStart = From.AtStart;
  GameRec Packed;
  std::string Written;
  std::vector<size_t> Ends(1);
  uint64_t SlowUntil = 0;  // games up to this offset of the input go one by one
  ChunkPackRec Chunk;
  PendingGameRec Pending;
  PackLayoutRec* const Layout = KeepsLayout(From) ? From.Layout : nullptr;
  for (;;) {
    if (Layout && !Layout->Found) {
      if (B.Len - Scan.Pos < LayoutSampleBytes && !B.AtEnd) {
        ReadMore(In, B, Scan, ReadSize);
        continue;
      }
      Layout->Rule = FindLayoutRule(B.Data().substr(Scan.Pos, LayoutSampleBytes));
      Layout->Found = true;
    }
    if (B.Dropped + Scan.Pos >= SlowUntil && (Scan.Pos < B.Len || !B.AtEnd)) {
      const Step S = PackWholeChunk(B, Scan, Work, From, Hooks, SlowUntil, Chunk, Pending);
      if (S == Step::Stopped) {
        End.Stopped = true;
        break;
      }
      if (S == Step::Done) {
        MoveTailEarly(B, Scan);
        if (Hooks.Progress) Hooks.Progress(B.Taken);
        continue;
      }
      if (S == Step::NeedMore) {
        ReadMore(In, B, Scan, ReadSize);
        continue;
      }
    }
    GameTextRec G;
    const size_t Before = Scan.Pos;
    const bool AtStart = Scan.AtStart;
    const GameScan S = NextGameText(B.Data(), B.AtEnd, Scan, G);
    if (Layout && S != GameScan::NeedMore) {
      // What stands up to the next game, or to the input's end, is the held game's.
      const size_t To = S == GameScan::Game ? G.Begin : B.Len;
      Pending.Text.append(B.Data().substr(Before, To - Before));
      if (!HandOnPending(Pending, From, Hooks)) {
        End.Stopped = true;
        break;
      }
    }
    if (S == GameScan::Game) {
      const std::string_view Text = B.Data().substr(G.Begin, G.End - G.Begin);
      GameRejectRec Why;
      const bool Packs = PackGameText(Text, G.FirstLine, From.Strip, Work, Packed, Why);
      bool Taken;
      if (Packs && Layout) {
        Pending.Has = true;
        Pending.Written.clear();
        AppendPackedGame(Pending.Written, Packed);
        const size_t TextFrom = AtStart ? Before : G.Begin;
        Pending.Text.assign(B.Data().substr(TextFrom, G.End - TextFrom));
        Taken = true;
      } else if (Packs) {
        Written.clear();
        AppendPackedGame(Written, Packed);
        Ends[0] = Written.size();
        Taken = Hooks.Games(Written, Ends);
      } else {
        Taken = Hooks.Reject(Why, Text);
      }
      if (!Taken) {
        End.Stopped = true;
        break;
      }
      if (Hooks.Progress) Hooks.Progress(B.Taken);
      continue;
    }
    if (B.AtEnd) break;  // End at the input's end; NeedMore cannot be answered there
    if (B.Len - Scan.Pos > MaxGameText) {
      End.Read.Outcome = PassOutcome::Refused;
      End.Read.Message = GameTooLongMessage;
      End.Read.LineNo = int32_t(FirstLineOfText(B.Data(), Scan));
      break;
    }
    // A game's scan starts again from its first byte with more input: each block as large
    // as what is held keeps a long game's scans to twice its length in all, and no block
    // takes the held text further past the limit than one block of ReadSize.
    const size_t Held = B.Len - Scan.Pos;
    const size_t Room = MaxGameText - Held + ReadSize;
    const size_t Size = Held < ReadSize ? ReadSize : Held < Room ? Held : Room;
    ReadMore(In, B, Scan, Size < ReadSize ? ReadSize : Size);
  }
  if (Layout && !End.Stopped && !HandOnPending(Pending, From, Hooks)) End.Stopped = true;
  End.Read.BytesRead = B.Taken;
  if (B.ReadError != 0 && End.Read) {
    End.Read.Outcome = PassOutcome::ReadFailed;
    End.Read.SysError = B.ReadError;
    End.Read.IoLocation = PgnReadLocation;
  }
  return End;
}
