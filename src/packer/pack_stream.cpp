#include "packer/pack_stream.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packer/find_chunk_cut.h"
#include "packer/find_layout.h"
#include "packer/pack_chunk.h"
#include "packer/read_any_pgn.h"
#include "packer/read_pgn_line.h"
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
  WorkRec& Work;
  const PackStreamHooks& Hooks;
  int Number = 1;
  int32_t GamesWritten = 0;
  bool Stopped = false;
  std::vector<std::string> Pieces = {};
  int32_t Count = 0;
  PackLayoutRec Layout = {};
  bool RulePending = true;  // no game of the volume being filled carries the layout rule yet
};

// Each volume's first game that can carry it gets the layout rule: the unpacker takes a
// volume's rule from its own games, so that volumes unpack apart.
void SetVolumeRules(VolumeRec& V, std::string& Packed, std::vector<size_t>& Ends) {
  if (!V.Layout.Keep || !V.Layout.Found) return;
  int32_t Count = V.Count;
  size_t From = 0;
  for (size_t& End : Ends) {
    if (Count == MaxGames) Count = 0;
    if (Count == 0) V.RulePending = true;
    if (V.RulePending) {
      const size_t Old = End;
      if (SetVolumeRule(Packed, From, End, V.Layout.Rule)) {
        V.RulePending = false;
        const size_t Moved = End - Old;  // wraps when shorter: the ends after move as much
        for (size_t* Later = &End + 1; Later != Ends.data() + Ends.size(); ++Later) *Later += Moved;
      } else {
        ++V.Layout.Misses;  // rendered as the menu's unpack pass writes it
      }
    }
    From = End;
    ++Count;
  }
}

bool WriteVolume(VolumeRec& V) {
  if (!V.Hooks.WriteVolume(V.Pieces, V.Count, V.Number)) {
    V.Stopped = true;
    return false;
  }
  ++V.Number;
  V.GamesWritten += V.Count;
  V.Pieces.clear();
  V.Count = 0;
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
    V.Pieces.push_back(std::move(Packed));
    V.Count += int32_t(Ends.size());
    return true;
  }
  size_t Game = 0;
  size_t From = 0;
  while (Game < Ends.size()) {
    if (V.Count == MaxGames && !WriteVolume(V)) return false;
    const size_t Run = std::min(Ends.size() - Game, size_t(MaxGames - V.Count));
    const size_t To = Ends[Game + Run - 1];
    const std::string_view Games = std::string_view(Packed).substr(From, To - From);
    if (HandOn) {
      if (!V.Hooks.WriteGames(Games, V.Number)) {
        V.Stopped = true;
        return false;
      }
    } else {
      if (V.Pieces.empty() || V.Pieces.back().size() >= OwnPieceBytes) V.Pieces.emplace_back();
      V.Pieces.back().append(Games);
    }
    V.Count += int32_t(Run);
    Game += Run;
    From = To;
  }
  return true;
}

// The command line's reader from In's position to the end, its games filling V's volumes.
PackStreamEnd ReadAnyOn(VolumeRec& V, TextFile& In, AnyReadStart From, size_t ChunkSize) {
  From.ChunkSize = ChunkSize;
  From.Layout = &V.Layout;
  AnyReadHooks H;
  H.Games = [&V](std::string& Written, const std::vector<size_t>& Ends) {
    return AddGames(V, Written, Ends);
  };
  H.Reject = [&V](const GameRejectRec& Why, std::string_view Text) {
    return V.Hooks.Reject(Why, Text);
  };
  if (V.Hooks.Progress)
    H.Progress = [&V](uint64_t Bytes) { V.Hooks.Progress(Bytes, V.GamesWritten + V.Count); };
  AnyReadEnd Read = ReadAnyPgn(In, V.Work, From, H);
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
};

// The parallel loop: the caller's thread reads blocks, cuts chunks, and takes the packed
// chunks back in order into volumes; the workers pack chunks, each with its own WorkRec.
class ParallelPack {
 public:
  ParallelPack(TextFile& In, int Workers, size_t ChunkSize, VolumeRec& V, bool Strip)
      : In(In), ChunkSize(ChunkSize), V(V), Strip(Strip), Works(size_t(Workers)),
        Pool(std::make_unique<PoolType>(Workers, ChunksPerWorker * size_t(Workers),
             [this](ChunkJob& J, int W) {
               ChunkPackRec R;
               R.Packed = std::move(J.Packed);
               PackAnyChunkInto(Works[size_t(W)], J.Data, J.Last, J.First, this->Strip, R);
               if (this->V.Layout.Keep && R.Clean)
                 AddChunkLayout(J.Data, J.First, this->V.Layout.Rule, R);
               return R;
             })),
        InFlight(ChunksPerWorker * size_t(Workers)) {
    for (WorkRec& W : Works) InitWorkRec(W);
  }
  ~ParallelPack() { Pool.reset(); }
  ParallelPack(const ParallelPack&) = delete;
  ParallelPack& operator=(const ParallelPack&) = delete;

  PackStreamEnd Run() {
    bool Clean = true;
    while (Clean && !V.Stopped) {
      if (!CutChunks()) break;
      if (Sent.empty()) break;
      Clean = TakeChunk();
    }
    while (Clean && !V.Stopped && !Sent.empty()) Clean = TakeChunk();
    PackStreamEnd End;
    if (V.Stopped) {
      End.WriteStopped = true;
      End.Read.Games = V.GamesWritten;
      return End;
    }
    // A failed read is reported as one, never passed on to a reader that would take the
    // input's end for the games' end.
    if (ReadError != 0) {
      End.Read.Outcome = PassOutcome::ReadFailed;
      End.Read.SysError = ReadError;
      End.Read.IoLocation = PgnReadLocation;
      End.Read.Games = V.GamesWritten;
      return End;
    }
    if (Clean && Pos == Held().size() && InputEnds) {
      // The input read whole by the chunks: the last volume, or an empty input's only one.
      if (V.Count > 0 || V.Number == 1) WriteVolume(V);
      End.WriteStopped = V.Stopped;
      End.Read.Games = V.GamesWritten;
      End.Read.BytesRead = Taken;
      End.LayoutMisses = V.Layout.Misses;
      return End;
    }
    return HandOver();
  }

 private:
  // The bytes read and not yet given.
  std::string_view Held() const {
    return Cur ? std::string_view(Cur->Data.get(), Cur->Len).substr(Pos) : std::string_view();
  }

  // Reads more input into a new block that begins with what is not yet given; false at the
  // end (of the input, at a Ctrl-Z, or a failed read, whose status is kept).
  bool ReadMore() {
    if (InputEnds) return false;
    const std::string_view Tail = Held();
    const size_t Size = ReadChunks * ChunkSize;
    const std::shared_ptr<BlockRec> Next =
        FreeBlock(Tail.size() + Size, Size + BlockTail * ChunkSize);
    if (!Tail.empty()) std::memcpy(Next->Data.get(), Tail.data(), Tail.size());
    char* const New = Next->Data.get() + Tail.size();
    const size_t Got = ReadBlock(In, New, Size);
    size_t Kept = Got;
    if (const void* Z = std::memchr(New, '\x1a', Got)) {
      // The input ends at its first Ctrl-Z; the reader that may take over sees it there too.
      Kept = size_t(static_cast<const char*>(Z) - New);
      CtrlZ = true;
      InputEnds = true;
    } else if (Got < Size) {
      InputEnds = true;
      ReadError = IoResult();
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
      Sent.push_back(SentRec{Avail.substr(0, Len), Cur});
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
    if (!R.Clean) return false;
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
    if (V.Hooks.Progress) V.Hooks.Progress(Taken, V.GamesWritten + V.Count);
    return true;
  }

  // The sequential reader takes over from the first byte no clean chunk packed: the oldest
  // chunk not taken back, else what is not yet given.
  PackStreamEnd HandOver() {
    Pool.reset();  // the workers are done with Sent
    std::string Rest;
    for (const SentRec& S : Sent) Rest += S.Data;
    Sent.clear();
    Rest += Held();
    const uint64_t TakenBefore = Taken - Rest.size();  // by the chunks taken back
    if (CtrlZ) Rest += '\x1a';
    Cur.reset();
    Blocks.clear();
    Spent.clear();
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
    PackStreamEnd End = ReadAnyOn(V, In, AnyReadStart{Lines, !TakenAny, Strip}, ChunkSize);
    End.Read.BytesRead += TakenBefore;
    // The reader stops at the Ctrl-Z; what was read past it is no part of the input.
    if (CtrlZ && End.Read) End.Read.BytesRead = Taken;
    return End;
  }

  TextFile& In;
  const size_t ChunkSize;
  VolumeRec& V;
  const bool Strip;
  std::vector<WorkRec> Works;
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
  bool CtrlZ = false;
  bool GivenAny = false;
  bool TakenAny = false;  // a chunk was taken back
  int ReadError = 0;
  uint64_t Taken = 0;  // the input's bytes before its end or its first Ctrl-Z
  int64_t Lines = 0;   // the lines of the chunks taken back
};

}  // namespace

PackStreamEnd PackStream(TextFile& In, int Workers, size_t ChunkSize, const PackStreamHooks& Hooks,
                         bool Strip, bool KeepLayout) {
  const auto Work = std::make_unique<WorkRec>();
  InitWorkRec(*Work);
  VolumeRec V{*Work, Hooks};
  V.Layout.Keep = KeepLayout && !Strip;
  if (Workers <= 1) return ReadAnyOn(V, In, AnyReadStart{0, true, Strip}, ChunkSize);
  const auto Parallel = std::make_unique<ParallelPack>(In, Workers, ChunkSize, V, Strip);
  return Parallel->Run();
}
