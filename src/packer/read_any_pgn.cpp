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

// Reads another block of Size bytes behind the held ones.
void ReadMore(TextFile& In, BufferRec& B, GameScanRec& Scan, size_t Size) {
  MakeRoom(B, Scan, Size);
  const size_t Got = ReadBlock(In, B.Bytes.get() + B.Len, Size);
  if (Got < Size) {
    B.AtEnd = true;
    B.ReadError = IoResult();
  }
  B.Len += Got;
  B.Taken += Got;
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

// Packs the chunk at Scan.Pos as a worker would (PackAnyChunk). Skipped when that chunk is
// not clean: it then goes game by game up to SlowUntil (an offset in the input). R is where
// every chunk is packed, its buffers kept from one to the next.
Step PackWholeChunk(BufferRec& B, GameScanRec& Scan, WorkRec& Work, const AnyReadStart& From,
                    const AnyReadHooks& Hooks, uint64_t& SlowUntil, ChunkPackRec& R) {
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
  for (;;) {
    if (B.Dropped + Scan.Pos >= SlowUntil && (Scan.Pos < B.Len || !B.AtEnd)) {
      const Step S = PackWholeChunk(B, Scan, Work, From, Hooks, SlowUntil, Chunk);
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
    const GameScan S = NextGameText(B.Data(), B.AtEnd, Scan, G);
    if (S == GameScan::Game) {
      const std::string_view Text = B.Data().substr(G.Begin, G.End - G.Begin);
      GameRejectRec Why;
      const bool Packs = PackGameText(Text, G.FirstLine, From.Strip, Work, Packed, Why);
      bool Taken;
      if (Packs) {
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
  End.Read.BytesRead = B.Taken;
  if (B.ReadError != 0 && End.Read) {
    End.Read.Outcome = PassOutcome::ReadFailed;
    End.Read.SysError = B.ReadError;
    End.Read.IoLocation = PgnReadLocation;
  }
  return End;
}
