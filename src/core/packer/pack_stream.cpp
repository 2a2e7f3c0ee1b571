#include "core/packer/pack_stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/continuation_records.h"
#include "core/packer/find_chunk_cut.h"
#include "core/packer/find_layout.h"
#include "core/packer/pack_pass.h"
#include "core/packer/pack_chunk.h"
#include "core/packer/pack_tag_section_text.h"
#include "core/packer/read_any_pgn.h"
#include "core/packer/read_pgn_line.h"
#include "platform/ordered_pool.h"

namespace {

constexpr size_t ChunksPerWorker = 3;
// Input is read this many chunks at a time: a block's uncut tail, copied into the next,
// stays a small part of it.
constexpr size_t ReadChunks = 4;
// A block has room for a tail of this many chunks before what is read: a tail is most often
// less than one chunk and the game after its cut.
constexpr size_t BlockTail = 2;

// A run of packed games this large joins a volume as a piece of its own, taken without a copy;
// smaller ones are copied into the volume's last piece while it stays under this size.
constexpr size_t OwnPieceBytes = size_t(64) << 10;

// The volume being filled, its Count games held in written form in Pieces, and the count of
// what went before.
struct VolumeRec {
  PackWorkRec& Work;
  const PackStreamHooks& Hooks;
  int Number = 1;
  int32_t GamesWritten = 0;
  bool Stopped = false;
  std::vector<std::string> Pieces = {};
  int32_t Count = 0;     // records: a long game has several (codec/continuation_records.h)
  int32_t NotGames = 0;  // of them, continuation records and fillers
  PackLayoutRec Layout = {};
  bool RulePending = true;  // no game of the volume being filled carries the layout rule yet
  int32_t Games() const { return GamesWritten + Count - NotGames; }
};

// The written form of a filler record.
const std::string& FillerRecord() {
  static const std::string Filler = [] {
    PackedTagsRec R;
    AppendPackedTagText(FillerTagLine, R);
    return R.Packed + "\r\n\r\n";
  }();
  return Filler;
}

// Records From to To of Packed (each ending where Ends says) that are no game of their own.
int32_t NotGamesOf(std::string_view Packed, const std::vector<size_t>& Ends, size_t From,
                   size_t To) {
  int32_t N = 0;
  for (size_t R = From; R < To; ++R)
    N += BeginsContinuationRecord(Packed.substr(R == 0 ? 0 : Ends[R - 1])) ? 1 : 0;
  return N;
}

// Each volume's first game that can carry it gets the layout rule: the unpacker takes a
// volume's rule from its own games, so that volumes unpack apart. A game's records go
// together, to the next volume when this one has no room for them all (AddGames), and the
// rule may change how many there are.
void SetVolumeRules(VolumeRec& V, std::string& Packed, std::vector<size_t>& Ends) {
  if (!V.Layout.Keep || !V.Layout.Found) return;
  int32_t Count = V.Count;
  std::vector<size_t> Out;
  Out.reserve(Ends.size());
  std::vector<size_t> Records;
  size_t From = 0;
  for (size_t R = 0; R < Ends.size();) {
    size_t Next = R + 1;
    while (Next < Ends.size() && BeginsContinuationRecord(std::string_view(Packed).substr(Ends[Next - 1])))
      ++Next;
    const int32_t Needs = int32_t(Next - R);
    if (Count == MaxGames || (Count > 0 && Count + Needs > MaxGames)) Count = 0;
    if (Count == 0) V.RulePending = true;
    size_t End = Ends[Next - 1];
    const size_t Old = End;
    bool Set = false;
    if (V.RulePending) {
      bool OwnRule = false;
      Set = SetVolumeRule(Packed, From, End, V.Layout.Rule, OwnRule);
      if (Set)
        V.RulePending = false;
      else if (!OwnRule)
        ++V.Layout.Misses;  // rendered as the menu's unpack pass writes it
    }
    if (Set) {
      WrittenRecordEnds(std::string_view(Packed).substr(From, End - From), Records);
      for (const size_t E : Records) Out.push_back(From + E);
      const size_t Moved = End - Old;  // wraps when shorter: the ends after move as much
      for (size_t Later = Next; Later < Ends.size(); ++Later) Ends[Later] += Moved;
    } else {
      Out.insert(Out.end(), Ends.begin() + std::ptrdiff_t(R), Ends.begin() + std::ptrdiff_t(Next));
    }
    Count += int32_t(Set ? Records.size() : size_t(Needs));
    From = End;
    R = Next;
  }
  Ends.swap(Out);
}

bool WriteVolume(VolumeRec& V) {
  if (!V.Hooks.WriteVolume(V.Pieces, V.Count, V.Count - V.NotGames, V.Number)) {
    V.Stopped = true;
    return false;
  }
  ++V.Number;
  V.GamesWritten += V.Count - V.NotGames;
  V.Pieces.clear();
  V.Count = 0;
  V.NotGames = 0;
  return true;
}

// Games packed apart (in written form, each ending where Ends says) join the volumes in runs
// that fill them, handed on at once when the hooks take them so; false when a volume's write
// stopped the pass. Packed may be taken.
bool AddGames(VolumeRec& V, std::string& Packed, const std::vector<size_t>& GameEnds) {
  if (GameEnds.empty()) return true;
  std::vector<size_t> Ends = GameEnds;
  SetVolumeRules(V, Packed, Ends);
  if (V.Count == MaxGames && !WriteVolume(V)) return false;
  const bool HandOn = bool(V.Hooks.WriteGames);
  if (!HandOn && Packed.size() >= OwnPieceBytes && Ends.back() == Packed.size() &&
      Ends.size() <= size_t(MaxGames - V.Count)) {
    V.NotGames += NotGamesOf(Packed, Ends, 0, Ends.size());
    V.Pieces.push_back(std::move(Packed));
    V.Count += int32_t(Ends.size());
    return true;
  }
  size_t Game = 0;
  size_t From = 0;
  while (Game < Ends.size()) {
    if (V.Count == MaxGames && !WriteVolume(V)) return false;
    size_t Run = std::min(Ends.size() - Game, size_t(MaxGames - V.Count));
    // A game's records never pass a volume's end: the volume is filled up with fillers
    // before a game whose records it has no room for.
    size_t Fillers = 0;
    if (Game + Run < Ends.size()) {
      while (Run > 0 && BeginsContinuationRecord(std::string_view(Packed).substr(Ends[Game + Run - 1]))) {
        --Run;
        ++Fillers;
      }
      // No game has more records than a volume holds; were there one, it would pass the end.
      if (Run == 0 && V.Count == 0) std::swap(Run, Fillers);
    }
    std::string Filled;
    if (Run == 0) {
      for (size_t F = 0; F < Fillers; ++F) Filled += FillerRecord();
    }
    const size_t To = Run == 0 ? From : Ends[Game + Run - 1];
    if (Run > 0 && Fillers > 0) {
      Filled.assign(Packed, From, To - From);
      for (size_t F = 0; F < Fillers; ++F) Filled += FillerRecord();
    }
    V.NotGames += NotGamesOf(Packed, Ends, Game, Game + Run) + int32_t(Fillers);
    const std::string_view Games =
        Fillers > 0 ? std::string_view(Filled) : std::string_view(Packed).substr(From, To - From);
    if (HandOn) {
      if (!V.Hooks.WriteGames(Games, V.Number)) {
        V.Stopped = true;
        return false;
      }
    } else {
      if (V.Pieces.empty() || V.Pieces.back().size() >= OwnPieceBytes) V.Pieces.emplace_back();
      V.Pieces.back().append(Games);
    }
    V.Count += int32_t(Run + Fillers);
    Game += Run;
    From = To;
  }
  return true;
}

// The command line's reader's hooks, its games filling V's volumes.
AnyReadHooks ReadHooksOn(VolumeRec& V) {
  AnyReadHooks H;
  H.Games = [&V](std::string& Written, const std::vector<size_t>& Ends) {
    return AddGames(V, Written, Ends);
  };
  H.Reject = [&V](const GameRejectRec& Why, std::string_view Text) {
    return V.Hooks.Reject(Why, Text);
  };
  H.RejectPart = V.Hooks.RejectPart;
  if (V.Hooks.Progress)
    H.Progress = [&V](uint64_t Bytes) { V.Hooks.Progress(Bytes, V.Games()); };
  return H;
}

// The pass's end after the reader read to the input's end, or stopped.
PackStreamEnd EndOfRead(VolumeRec& V, AnyReadEnd Read) {
  PackStreamEnd End;
  End.WriteStopped = V.Stopped;
  if (!Read.Stopped && Read.Read) {
    // The last volume, or an empty input's only one.
    if (V.Count > 0 || V.Number == 1) WriteVolume(V);
    End.WriteStopped = V.Stopped;
  }
  End.Read = std::move(Read.Read);
  End.Read.Games = V.GamesWritten;
  End.LayoutMisses = V.Layout.Misses;
  return End;
}

// The command line's reader from In's position to the end, its games filling V's volumes.
PackStreamEnd ReadAnyOn(VolumeRec& V, TextFile& In, AnyReadStart From, size_t ChunkSize) {
  From.ChunkSize = ChunkSize;
  From.Layout = &V.Layout;
  return EndOfRead(V, ReadAnyPgn(In, V.Work, From, ReadHooksOn(V)));
}

struct ChunkJob {
  std::string_view Data;  // in a block held by the caller's list of chunks given
  bool Last = false;
  bool First = false;  // the input's first chunk
  std::string Packed = {};  // a packed chunk's buffer handed back, to pack this one into
};

// A block of input as read, after the tail of the block before it that held no whole chunk;
// chunks are cut from it in place.
struct BlockRec {
  std::unique_ptr<char[]> Data;
  size_t Cap = 0;
  size_t Len = 0;
};

// A chunk given, and the block that holds it alive until it is taken back.
struct SentRec {
  std::string_view Data;
  std::shared_ptr<const BlockRec> Block;
  bool Last = false;  // runs to the input's end
};

// The parallel loop: the caller's thread reads blocks, cuts chunks, and takes the packed
// chunks back in order into volumes; the workers pack chunks, each with its own PackWorkRec.
class ParallelPack {
 public:
  ParallelPack(TextFile& In, int Workers, size_t ChunkSize, VolumeRec& V, bool Strip)
      : In(In), ChunkSize(ChunkSize), V(V), Strip(Strip), Works(size_t(Workers)),
        InFlight(ChunksPerWorker * size_t(Workers)) {
    for (PackWorkRec& W : Works) InitPackWorkRec(W);
    StartPool();
  }
  ~ParallelPack() { Pool.reset(); }
  ParallelPack(const ParallelPack&) = delete;
  ParallelPack& operator=(const ParallelPack&) = delete;

  PackStreamEnd Run() {
    for (;;) {
      bool Clean = true;
      bool Cut = true;
      while (Clean && !V.Stopped) {
        Cut = CutChunks();
        if (!Cut || Sent.empty()) break;
        Clean = TakeChunk();
      }
      while (Clean && !V.Stopped && !Sent.empty()) Clean = TakeChunk();
      if (V.Stopped || ReadError != 0 || (Clean && Cut)) return Ended();
      if (std::optional<PackStreamEnd> End = ReadOneByOne(!Clean)) return *End;
    }
  }

 private:
  void StartPool() {
    Pool = std::make_unique<PoolType>(int(Works.size()), InFlight, [this](ChunkJob& J, int W) {
      ChunkPackRec R;
      R.Packed = std::move(J.Packed);
      PackAnyChunkInto(Works[size_t(W)], J.Data, J.Last, J.First, this->Strip, R);
      if (this->V.Layout.Keep && R.Clean) AddChunkLayout(J.Data, J.First, this->V.Layout.Rule, R);
      return R;
    });
  }

  // The pass's end once the chunks stopped, or every chunk was given, clean, and taken.
  PackStreamEnd Ended() {
    PackStreamEnd End;
    if (V.Stopped) {
      End.WriteStopped = true;
      End.Read.Games = V.GamesWritten;
      return End;
    }
    // A failed read is reported as one, never passed on to a reader that would take the
    // input's end for the games' end.
    if (ReadError != 0) {
      PgnReadFailed(End.Read, ReadError);
      End.Read.Games = V.GamesWritten;
      return End;
    }
    // The input read whole by the chunks: the last volume, or an empty input's only one.
    if (V.Count > 0 || V.Number == 1) WriteVolume(V);
    End.WriteStopped = V.Stopped;
    End.Read.Games = V.GamesWritten;
    End.Read.BytesRead = Taken;
    End.LayoutMisses = V.Layout.Misses;
    return End;
  }

  // The bytes read and not yet given.
  std::string_view Held() const {
    return Cur ? std::string_view(Cur->Data.get(), Cur->Len).substr(Pos) : std::string_view();
  }

  // Reads more input into a new block that begins with what is not yet given; false at the
  // end (of the input, or a failed read, whose status is kept).
  bool ReadMore() {
    if (InputEnds) return false;
    const std::string_view Tail = Held();
    const size_t Size = ReadChunks * ChunkSize;
    const std::shared_ptr<BlockRec> Next =
        FreeBlock(Tail.size() + Size, Size + BlockTail * ChunkSize);
    if (!Tail.empty()) std::memcpy(Next->Data.get(), Tail.data(), Tail.size());
    char* const New = Next->Data.get() + Tail.size();
    const size_t Got = ReadBlock(In, New, Size);
    const size_t Kept = Got;
    if (Got < Size) {
      InputEnds = true;
      ReadError = In.Error;
    }
    Next->Len = Tail.size() + Kept;
    Cur = Next;
    Pos = 0;
    Taken = uint64_t(Taken + Kept);
    return Kept > 0 || !InputEnds;
  }

  // A block of at least Size bytes that no chunk given looks into: one read before when there
  // is one, so that its pages are written again rather than new ones faulted in. A new one
  // takes at least Usual bytes, so that it serves again after a longer tail.
  std::shared_ptr<BlockRec> FreeBlock(size_t Size, size_t Usual) {
    // Only this thread copies or drops the blocks' owners: a count of one is only Blocks'.
    const auto Free = [](const std::shared_ptr<BlockRec>& B) { return B.use_count() == 1; };
    for (const std::shared_ptr<BlockRec>& B : Blocks)
      if (Free(B) && B->Cap >= Size) return B;
    std::erase_if(Blocks, Free);  // too small for what follows
    auto B = std::make_shared<BlockRec>();
    B->Cap = std::max(Size, Usual);
    B->Data = std::make_unique_for_overwrite<char[]>(B->Cap);
    Blocks.push_back(B);
    return B;
  }

  // Gives the workers chunks until enough are in flight or the input is all given. False
  // when a stretch without a cut is too long to hold: the sequential reader takes it.
  bool CutChunks() {
    while (Sent.size() < InFlight) {
      const std::string_view Avail = Held();
      const size_t Cut = FindChunkCut(Avail, ChunkSize);
      if (Cut == NoChunkCut && !InputEnds) {
        if (Avail.size() > MaxChunksWithoutCut * ChunkSize) return false;
        ReadMore();
        continue;
      }
      if (Avail.empty() && GivenAny) return true;  // all given
      const size_t Len = Cut == NoChunkCut ? Avail.size() : Cut;
      const bool Last = Len == Avail.size();
      if (V.Layout.Keep && !V.Layout.Found) {
        if (Avail.size() < LayoutSampleBytes && !InputEnds) {
          ReadMore();
          continue;
        }
        V.Layout.Rule = FindLayoutRule(Avail.substr(0, LayoutSampleBytes));
        V.Layout.Found = true;
      }
      Sent.push_back(SentRec{Avail.substr(0, Len), Cur, Last});
      std::string Packed;
      if (!Spent.empty()) {
        Packed = std::move(Spent.back());
        Spent.pop_back();
      }
      Pool->Submit(ChunkJob{Sent.back().Data, Last, !GivenAny, std::move(Packed)});
      GivenAny = true;
      Pos += Len;
      if (Last) return true;
    }
    return true;
  }

  // Takes back the oldest chunk into the volumes; false when it is not clean.
  bool TakeChunk() {
    ChunkPackRec R = Pool->Take();
    if (!R.Clean) return ReadOverRunOn();
    Sent.pop_front();
    TakenAny = true;
    // The chunk's rejects are reported first: none of them depends on a volume written.
    for (ChunkRejectRec& Reject : R.Rejects) {
      Reject.Why.LineNo += Lines;
      if (!V.Hooks.Reject(Reject.Why, Reject.Text)) {
        V.Stopped = true;
        return true;
      }
    }
    Lines += R.Lines;
    V.Layout.Misses += R.LayoutMisses;
    if (!AddGames(V, R.Packed, R.GameEnds)) return true;
    // Its buffer, when the volume did not take it, packs a later chunk: its pages are written
    // again instead of new ones faulted in.
    if (R.Packed.capacity() > 0) Spent.push_back(std::move(R.Packed));
    if (V.Hooks.Progress) V.Hooks.Progress(Taken, V.Games());
    return true;
  }

  // The oldest chunk, not clean, read game by game on this thread, with as many of the chunks
  // after it as its last game reads on over, up to the cut where a chunk given next begins
  // between games: the chunks from there on are taken as usual. False, with nothing taken,
  // when no chunk given begins so (the game reads on past them all).
  bool ReadOverRunOn() {
    std::string Run(Sent.front().Data);
    bool RunIsLast = Sent.front().Last;
    size_t Given = 1;  // the chunks of Sent that Run holds; their results are taken back
    GameScanRec Scan;
    Scan.AtStart = !TakenAny;
    std::vector<GameTextRec> Found;
    for (;;) {
      GameScanRec Next = Scan;
      GameTextRec G;
      // Run ends at a cut: as there, a game ends at its end unless it reads on past it.
      if (NextGameText(Run, true, Next, G) != GameScan::Game) {
        Scan = Next;
        break;
      }
      const std::string_view Text = std::string_view(Run).substr(G.Begin, G.End - G.Begin);
      if (Text.size() > MaxGameText) return false;  // set aside as it is read, by the reader
      // A game of tags alone ends before the empty lines that follow it.
      const bool AtRunEnd =
          std::string_view(Run).find_first_not_of(" \t\r\n", G.End) == std::string_view::npos;
      if (!RunIsLast && AtRunEnd && ReadsOnPastCut(Text)) {
        if (Given == Sent.size()) return false;
        ChunkPackRec Dropped = Pool->Take();
        if (Dropped.Packed.capacity() > 0) Spent.push_back(std::move(Dropped.Packed));
        Run += Sent[Given].Data;
        RunIsLast = Sent[Given].Last;
        ++Given;
        continue;  // the game again, from its start
      }
      Found.push_back(G);
      Scan = Next;
    }
    Sent.erase(Sent.begin(), Sent.begin() + std::ptrdiff_t(Given));
    const bool First = !TakenAny;
    TakenAny = true;
    // Packed as a chunk is, and laid out so: the same bytes whatever the chunks.
    ChunkPackRec R;
    GameRec Packed;
    for (const GameTextRec& G : Found) {
      const std::string_view Text = std::string_view(Run).substr(G.Begin, G.End - G.Begin);
      GameRejectRec Why;
      if (PackGameText(Text, G.FirstLine, Strip, V.Work, Packed, Why))
        AppendPackedRecords(R.Packed, Packed, R.GameEnds);
      else
        R.Rejects.push_back(ChunkRejectRec{std::move(Why), std::string(Text)});
    }
    if (V.Layout.Keep) {
      AddChunkLayout(Run, First, V.Layout.Rule, R);
      V.Layout.Misses += R.LayoutMisses;
    }
    for (ChunkRejectRec& Reject : R.Rejects) {
      Reject.Why.LineNo += Lines;
      if (!V.Hooks.Reject(Reject.Why, Reject.Text)) {
        V.Stopped = true;
        return true;
      }
    }
    Lines += Scan.LineNo;
    if (!AddGames(V, R.Packed, R.GameEnds)) return true;
    if (V.Hooks.Progress) V.Hooks.Progress(Taken, V.Games());
    return true;
  }

  // The sequential reader goes on from the first byte no clean chunk packed: the oldest chunk
  // not taken back (read game by game when Refused, it was not clean), else what is not yet
  // given. It reads game by game past what could not be packed apart, then gives the input
  // back to the chunks; the chunks given after that first byte are dropped. Empty when it gave
  // the input back, else the pass's end.
  std::optional<PackStreamEnd> ReadOneByOne(bool Refused) {
    Pool.reset();  // the workers are done with Sent
    const uint64_t OneByOne = Refused && !Sent.empty() ? Sent.front().Data.size() : 0;
    std::string Rest;
    for (const SentRec& S : Sent) Rest += S.Data;
    Sent.clear();
    Rest += Held();
    Taken -= Rest.size();
    Cur.reset();
    Pos = 0;
    PutBack(In, Rest);
    Rest.clear();
    Rest.shrink_to_fit();
    // The volume is full and a tag section follows: it is written before the next is read.
    if (V.Count == MaxGames && !WriteVolume(V)) {
      PackStreamEnd End;
      End.WriteStopped = true;
      End.Read.Games = V.GamesWritten;
      return End;
    }
    AnyReadStart From{Lines, !TakenAny, Strip, ChunkSize, OneByOne, true, &V.Layout};
    AnyReadEnd Read = ReadAnyPgn(In, V.Work, From, ReadHooksOn(V));
    Taken += Read.Read.BytesRead;
    Lines = Read.LineNo;
    TakenAny = TakenAny || !Read.AtStart;
    if (Read.Paused && !V.Stopped) {
      InputEnds = false;
      StartPool();
      return std::nullopt;
    }
    // The reader read to the input's end, or stopped.
    Read.Read.BytesRead = Taken;
    return EndOfRead(V, std::move(Read));
  }

  TextFile& In;
  const size_t ChunkSize;
  VolumeRec& V;
  const bool Strip;
  std::vector<PackWorkRec> Works;
  using PoolType = OrderedPool<ChunkJob, ChunkPackRec>;
  // Ended before Sent goes: its jobs look into Sent.
  std::unique_ptr<PoolType> Pool;
  const size_t InFlight;
  std::deque<SentRec> Sent;      // the chunks given and not taken back, oldest first
  std::shared_ptr<BlockRec> Cur;  // the newest block; from Pos, read and not yet given
  std::vector<std::shared_ptr<BlockRec>> Blocks;  // every block held, Cur among them
  std::vector<std::string> Spent;  // packed chunks' buffers, written out, for the next chunks
  size_t Pos = 0;
  bool InputEnds = false;
  bool GivenAny = false;
  bool TakenAny = false;  // a chunk was taken back
  int ReadError = 0;
  uint64_t Taken = 0;  // the input's bytes read
  int64_t Lines = 0;   // the lines of the chunks taken back
};

}  // namespace

PackStreamEnd PackStream(TextFile& In, int Workers, size_t ChunkSize, const PackStreamHooks& Hooks,
                         bool Strip, bool KeepLayout) {
  const auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  VolumeRec V{*Work, Hooks};
  V.Layout.Keep = KeepLayout && !Strip;
  if (Workers <= 1) return ReadAnyOn(V, In, AnyReadStart{0, true, Strip}, ChunkSize);
  const auto Parallel = std::make_unique<ParallelPack>(In, Workers, ChunkSize, V, Strip);
  return Parallel->Run();
}
