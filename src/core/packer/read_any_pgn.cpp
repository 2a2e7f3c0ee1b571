#include "core/packer/read_any_pgn.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/packer/find_chunk_cut.h"
#include "core/packer/pack_chunk.h"
#include "core/packer/pack_pass.h"
#include "core/packer/pgn_text_lines.h"
#include "core/packer/read_pgn_line.h"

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
    B.ReadError = In.Error;
  }
  B.Len += Got;
  B.Taken += Got;
}

// Where the game from Scan.Pos on begins, as NextGameText finds it: past a byte-order mark at
// the input's start and the whole empty, blank and escape lines before it.
GameTextRec GameStartOf(std::string_view Data, const GameScanRec& Scan) {
  GameTextRec G;
  G.FirstLine = Scan.LineNo + 1;
  size_t Pos = Scan.Pos;
  if (Scan.AtStart && Data.substr(Pos).starts_with("\xEF\xBB\xBF")) Pos += 3;
  PgnLineRec Line;
  for (; Pos < Data.size() && CutPgnLine(Data, Pos, Data.size(), false, Line);
       Pos = Line.Next, ++G.FirstLine) {
    const std::string_view T = Data.substr(Line.Begin, Line.End - Line.Begin);
    if (!IsBlankLine(T) && !IsEscapeLine(T)) break;
  }
  G.Begin = Pos;
  return G;
}

// The game from Begin (its first line FirstLine) set aside as longer than MaxGameText: its
// bytes handed on in parts as they are read, up to the first chunk cut at or past the limit,
// or the input's end, where Scan is left; the empty lines before the cut are left out of it.
// False when a hook stopped the pass.
bool SetAsideLongGame(TextFile& In, BufferRec& B, GameScanRec& Scan, size_t Begin,
                      int64_t FirstLine, const AnyReadHooks& Hooks, std::string& Joined) {
  const GameRejectRec Why{FirstLine, GameTooLongMessage};
  bool First = true;
  const auto Hand = [&](std::string_view Part, bool Last) {
    const bool WasFirst = First;
    First = false;
    if (Hooks.RejectPart) return Hooks.RejectPart(Why, Part, WasFirst, Last);
    if (WasFirst) Joined.clear();
    Joined += Part;
    return !Last || Hooks.Reject(Why, Joined);
  };
  const uint64_t Least = B.Dropped + Begin + MaxGameText;
  CutScanRec Cut;
  Scan.Pos = Begin;  // the next byte to hand on; what is before it may be dropped
  size_t At = Begin;  // the next byte to scan
  for (;;) {
    const std::string_view Data = B.Data();
    const size_t Found = NextChunkCut(Data.substr(At), B.Dropped + At, Least, Cut);
    if (Found != NoChunkCut) {
      const size_t P = At + Found;
      // Up to the end of the line before the empty ones, when the run is still held.
      size_t To = P;
      if (Cut.RunStart >= B.Dropped + Scan.Pos) {
        To = size_t(Cut.RunStart - B.Dropped);
        To += Data[To + 1] != Data[To] ? 2 : 1;  // CR LF or LF CR: one line end
      }
      if (!Hand(Data.substr(Scan.Pos, To - Scan.Pos), true)) return false;
      Scan.Pos = P;
      Scan.LineNo = FirstLine - 1 + Cut.Lines;
      Scan.AtStart = false;
      return true;
    }
    At = Data.size();
    if (B.AtEnd) {
      if (!Hand(Data.substr(Scan.Pos), true)) return false;
      Scan.Pos = Data.size();
      Scan.LineNo = FirstLine - 1 + Cut.Lines;
      Scan.AtStart = false;
      return true;
    }
    // What is scanned is handed on, but a run of line ends that a cut may follow, while short.
    size_t To = At;
    if (Cut.Ends > 0 && Cut.RunStart >= B.Dropped + Scan.Pos &&
        At - size_t(Cut.RunStart - B.Dropped) < ReadSize)
      To = size_t(Cut.RunStart - B.Dropped);
    if (To > Scan.Pos) {
      if (!Hand(Data.substr(Scan.Pos, To - Scan.Pos), false)) return false;
      Scan.Pos = To;
    }
    const size_t Kept = At - Scan.Pos;
    ReadMore(In, B, Scan, ReadSize);
    At = Scan.Pos + Kept;
  }
}

// Where the games read one by one end: at a cut of the chain of chunk cuts that the chunk not
// clean began, between games, where the chunks go on as the parallel pass cuts them
// (pack_stream.cpp). When nothing but empty and escape lines stand before SlowUntil, Scan goes
// there; when a game ran on past it, SlowUntil goes on along the chain to the first cut at or
// past the game's end.
void OnToChainCut(TextFile& In, BufferRec& B, GameScanRec& Scan, size_t ChunkSize,
                  uint64_t& SlowUntil) {
  for (;;) {
    const uint64_t At = B.Dropped + Scan.Pos;
    if (At > SlowUntil) {
      const size_t From = size_t(SlowUntil - B.Dropped);
      const std::string_view Avail = B.Data().substr(From);
      const size_t Cut = FindChunkCut(Avail, ChunkSize);
      if (Cut != NoChunkCut) {
        SlowUntil += Cut;
        continue;
      }
      if (B.AtEnd || Avail.size() > MaxChunksWithoutCut * ChunkSize) {
        SlowUntil = B.Dropped + B.Len;
        return;
      }
      GameScanRec Keep = Scan;  // what is read keeps the chain's last cut
      Keep.Pos = From;
      ReadMore(In, B, Keep, ReadSize);
      Scan.Pos = Keep.Pos + (Scan.Pos - From);
      continue;
    }
    if (At < SlowUntil && Scan.Pos < B.Len) {
      const GameTextRec G = GameStartOf(B.Data(), Scan);
      if (B.Dropped + G.Begin == SlowUntil) {
        Scan.Pos = G.Begin;
        Scan.LineNo = G.FirstLine - 1;
        Scan.AtStart = false;
      }
    }
    return;
  }
}

enum class Step { Done, Full, Skipped, NeedMore, Stopped };

// Keeping the layout, a game read on its own is held until the next game's first byte is
// found: the empty lines after it are its own (find_layout.h), as in a chunk.
struct PendingGameRec {
  bool Has = false;
  std::string Written;
  std::vector<size_t> Ends;  // of its records (a long game has several)
  std::string Text;  // from the game's first byte on
};

bool KeepsLayout(const AnyReadStart& From) { return From.Layout && From.Layout->Keep; }

// Hands the held game on with the layout of Text; false when the hook stopped the pass.
bool HandOnPending(PendingGameRec& P, const AnyReadStart& From, const AnyReadHooks& Hooks) {
  if (!P.Has) return true;
  P.Has = false;
  if (AddGameLayout(P.Text, From.Layout->Rule, P.Written))
    WrittenRecordEnds(P.Written, P.Ends);
  else
    ++From.Layout->Misses;
  return Hooks.Games(P.Written, P.Ends);
}

// Packs the chunk at Scan.Pos as a worker would (PackAnyChunk). Skipped when that chunk is
// not clean: it then goes game by game up to SlowUntil (an offset in the input), or under
// rules that refuse is read on as one stretch. R is where every chunk is packed, its buffers
// kept from one to the next. Under rules that refuse, Games counts the games taken, and Full
// tells that the chunk's last game is the volume's.
Step PackWholeChunk(BufferRec& B, GameScanRec& Scan, PackWorkRec& Work, const AnyReadStart& From,
                    const AnyReadHooks& Hooks, uint64_t& SlowUntil, ChunkPackRec& R,
                    PendingGameRec& Pending, int32_t& Games) {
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
  const size_t EndsBefore = R.GameEnds.size();  // under rules that refuse, the volume's
  PackAnyChunkInto(Work, Avail.substr(0, Len), Len == Avail.size(), Scan.AtStart, From.Strip, R,
                   From.Rules, Games);
  if (!R.Clean) return Step::Skipped;
  if (From.Rules.Refuse) {
    if (Hooks.GameRead)
      for (const int32_t N : R.MoveTextsAt) Hooks.GameRead(Games + N);
    Games += int32_t(R.GameEnds.size() - EndsBefore);
  }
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
  // Under rules that refuse, R holds the volume, handed on when the reading ends.
  if (!From.Rules.Refuse && !R.GameEnds.empty() && !Hooks.Games(R.Packed, R.GameEnds))
    return Step::Stopped;
  Scan.Pos += Len;
  Scan.LineNo += R.Lines;
  Scan.AtStart = false;
  return R.MaxGamesReached ? Step::Full : Step::Done;
}

// Under rules that refuse, from the first chunk the line reader does not take whole: the line
// reader reads on over In from Scan.Pos, the bytes held put back, to the input's end as one
// stretch. It refuses what it refuses where a reader of the whole input does, its line counted
// in the whole input, and stops at the game limit and at a Ctrl-Z as that reader does. Games:
// the games taken before, whose written form Volume holds, which the stretch's are written
// after. End is the reading's end.
void ReadOnAsOneStretch(TextFile& In, const BufferRec& B, const GameScanRec& Scan, PackWorkRec& Work,
                        int32_t Games, ChunkPackRec& Volume, const AnyReadHooks& Hooks,
                        AnyReadEnd& End) {
  PutBack(In, B.Data().substr(Scan.Pos));
  // A failed read is tried again where the line reader needs the bytes: it fails there as a
  // reader of the whole input fails, after the lines it could read whole.
  if (B.ReadError != 0) In.AtEnd = false;
  RestartPgnReading(Work);
  Work.Line.LineNo = int32_t(Scan.LineNo);
  Work.Games.GameCount = Games;  // the games are written, not listed: the count alone goes on
  PackHooks H;
  H.GameRead = Hooks.GameRead;
  H.Written = WrittenGames{&Volume.Packed, &Volume.GameEnds};
  End.Read = ReadPgnGamesOn(Work, In, H);
  End.LineNo = Work.Line.LineNo;
  End.AtStart = false;
  ClearGames(Work.Games);
  // The read tried again ended the input.
  if (End.Read && !End.Read.MaxGamesReached && B.ReadError != 0)
    PgnReadFailed(End.Read, B.ReadError);
}

// Under rules that refuse, at the reading's end: the volume's games, written in Volume, go
// where From says; false when the hook stopped the pass.
bool HandOnVolume(ChunkPackRec& Volume, const AnyReadStart& From, const AnyReadHooks& Hooks) {
  if (From.Volume) {
    From.Volume->swap(Volume.Packed);
    return true;
  }
  return Volume.GameEnds.empty() || Hooks.Games(Volume.Packed, Volume.GameEnds);
}

}  // namespace

AnyReadEnd ReadAnyPgn(TextFile& In, PackWorkRec& Work, const AnyReadStart& From,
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
  const bool Strict = From.Rules.Refuse;
  // Games up to this offset of the input go one by one.
  uint64_t SlowUntil = Strict ? 0 : From.OneByOne;
  bool WentOneByOne = SlowUntil > 0;
  bool ReadsOnAsOneStretch = false;  // under rules that refuse: a chunk was not taken whole
  ChunkPackRec Chunk;
  PendingGameRec Pending;
  int32_t Games = 0;  // under rules that refuse: the games taken, written in Chunk
  if (Strict && From.Volume) Chunk.Packed.swap(*From.Volume);
  PackLayoutRec* const Layout = KeepsLayout(From) && !Strict ? From.Layout : nullptr;
  for (;;) {
    if (Layout && !Layout->Found) {
      if (B.Len - Scan.Pos < LayoutSampleBytes && !B.AtEnd) {
        ReadMore(In, B, Scan, ReadSize);
        continue;
      }
      Layout->Rule = FindLayoutRule(B.Data().substr(Scan.Pos, LayoutSampleBytes));
      Layout->Found = true;
    }
    if (WentOneByOne) {
      // The empty lines passed over on to the chain's cut are the held game's.
      const uint64_t Was = B.Dropped + Scan.Pos;
      OnToChainCut(In, B, Scan, From.ChunkSize, SlowUntil);
      if (Layout && B.Dropped + Scan.Pos > Was)
        Pending.Text.append(B.Data().substr(size_t(Was - B.Dropped),
                                            size_t(B.Dropped + Scan.Pos - Was)));
    }
    if (Strict && (B.ReadError != 0 || ReadsOnAsOneStretch)) {
      ReadOnAsOneStretch(In, B, Scan, Work, Games, Chunk, Hooks, End);
      if (!HandOnVolume(Chunk, From, Hooks)) End.Stopped = true;
      return End;
    }
    if (B.Dropped + Scan.Pos >= SlowUntil && (Scan.Pos < B.Len || !B.AtEnd)) {
      if (From.Pause && WentOneByOne && !B.AtEnd && !Strict) {
        // The held game ends where the chunks go on.
        if (Layout && !HandOnPending(Pending, From, Hooks)) {
          End.Stopped = true;
          break;
        }
        const std::string_view Rest = B.Data().substr(Scan.Pos);
        PutBack(In, Rest);
        B.Taken -= Rest.size();
        End.Paused = true;
        break;
      }
      const Step S = PackWholeChunk(B, Scan, Work, From, Hooks, SlowUntil, Chunk, Pending, Games);
      if (S == Step::Stopped) {
        End.Stopped = true;
        break;
      }
      if (S == Step::Full) {
        End.Read.MaxGamesReached = true;
        End.Read.MoreInput = Chunk.MoreInput;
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
      if (Strict) {
        ReadsOnAsOneStretch = true;
        continue;
      }
      WentOneByOne = true;
    }
    if (Strict) break;  // every chunk taken, to the input's end
    GameTextRec G;
    const GameScanRec Before = Scan;
    const GameScan S = NextGameText(B.Data(), B.AtEnd, Scan, G);
    if (Layout && S != GameScan::NeedMore) {
      // What stands up to the next game, or to the input's end, is the held game's.
      const size_t To = S == GameScan::Game ? G.Begin : B.Len;
      Pending.Text.append(B.Data().substr(Before.Pos, To - Before.Pos));
      if (!HandOnPending(Pending, From, Hooks)) {
        End.Stopped = true;
        break;
      }
    }
    if (S == GameScan::Game && G.End - G.Begin > MaxGameText) {
      Scan = Before;
      if (!SetAsideLongGame(In, B, Scan, G.Begin, G.FirstLine, Hooks, Written)) {
        End.Stopped = true;
        break;
      }
      SlowUntil = B.Dropped + Scan.Pos;  // a cut, where the chunks go on
      if (Hooks.Progress) Hooks.Progress(B.Taken);
      continue;
    }
    if (S == GameScan::Game) {
      const std::string_view Text = B.Data().substr(G.Begin, G.End - G.Begin);
      GameRejectRec Why;
      const bool Packs = PackGameText(Text, G.FirstLine, From.Strip, Work, Packed, Why);
      bool Taken;
      if (Packs && Layout) {
        Pending.Has = true;
        Pending.Written.clear();
        Pending.Ends.clear();
        AppendPackedRecords(Pending.Written, Packed, Pending.Ends);
        const size_t TextFrom = Before.AtStart ? Before.Pos : G.Begin;
        Pending.Text.assign(B.Data().substr(TextFrom, G.End - TextFrom));
        Taken = true;
      } else if (Packs) {
        Written.clear();
        Ends.clear();
        AppendPackedRecords(Written, Packed, Ends);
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
      // The lines before the game are passed over as NextGameText would, not held.
      const GameTextRec Long = GameStartOf(B.Data(), Scan);
      if (Layout && Long.Begin > Scan.Pos)
        Pending.Text.append(B.Data().substr(Scan.Pos, Long.Begin - Scan.Pos));
      if (Long.Begin > Scan.Pos) {
        Scan.Pos = Long.Begin;
        Scan.LineNo = Long.FirstLine - 1;
        Scan.AtStart = false;
      }
      // Every whole line after its first is the game's, which has not ended yet; a line that
      // is not whole is taken for the game's once it alone passes the limit.
      const std::string_view Data = B.Data();
      size_t Whole = Data.find_last_of("\r\n");
      Whole = Whole == std::string_view::npos || Whole < Long.Begin ? Long.Begin : Whole + 1;
      if (Whole - Long.Begin > MaxGameText || B.Len - Whole > MaxGameText) {
        // The game before ends where this one begins.
        if ((Layout && !HandOnPending(Pending, From, Hooks)) ||
            !SetAsideLongGame(In, B, Scan, Long.Begin, Long.FirstLine, Hooks, Written)) {
          End.Stopped = true;
          break;
        }
        SlowUntil = B.Dropped + Scan.Pos;
        if (Hooks.Progress) Hooks.Progress(B.Taken);
        continue;
      }
    }
    // A game's scan starts again from its first byte with more input: each block as large
    // as what is held keeps a long game's scans to twice its length in all, and no block
    // takes the held text further past the limit than one block of ReadSize.
    const size_t Held = B.Len - Scan.Pos;
    const size_t Room = Held < MaxGameText ? MaxGameText - Held + ReadSize : ReadSize;
    const size_t Size = Held < ReadSize ? ReadSize : Held < Room ? Held : Room;
    ReadMore(In, B, Scan, Size < ReadSize ? ReadSize : Size);
  }
  if (Layout && !End.Stopped && !HandOnPending(Pending, From, Hooks)) End.Stopped = true;
  if (Strict && !HandOnVolume(Chunk, From, Hooks)) End.Stopped = true;
  End.Read.BytesRead = B.Taken;
  End.Read.Games = Games;
  End.LineNo = Scan.LineNo;
  End.AtStart = Scan.AtStart;
  if (B.ReadError != 0 && End.Read) {
    PgnReadFailed(End.Read, B.ReadError);
  }
  return End;
}
