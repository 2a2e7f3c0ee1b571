#include "packer/pack_stream.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packer/find_chunk_cut.h"
#include "packer/pack_chunk.h"
#include "packer/read_pgn_line.h"
#include "platform/ordered_pool.h"

namespace {

constexpr size_t ChunksPerWorker = 3;
// A stretch of input this many chunks long without a cut is read by the sequential reader:
// the memory held stays bounded whatever the input.
constexpr size_t MaxChunksWithoutCut = 16;

// The volume being filled and the count of what went before. Its first Count games were
// packed on workers and are held in written form in Packed; the reader's game list counts
// them with empty slots and holds the games read after them.
struct VolumeRec {
  WorkRec& Work;
  const PackStreamHooks& Hooks;
  int Number = 1;
  int32_t GamesWritten = 0;
  bool Stopped = false;
  std::string Packed = {};
  int32_t Count = 0;
};

int32_t VolumeGames(const VolumeRec& V) { return V.Work.GameCount > 0 ? V.Work.GameCount : V.Count; }

bool WriteVolume(VolumeRec& V) {
  WorkRec& W = V.Work;
  for (int G = V.Count + 1; G <= W.GameCount; ++G) AppendPackedGame(V.Packed, *W.GameList[G - 1]);
  const int32_t Games = VolumeGames(V);
  if (!V.Hooks.WriteVolume(V.Packed, Games, V.Number)) {
    V.Stopped = true;
    return false;
  }
  ++V.Number;
  V.GamesWritten += Games;
  for (int G = 1; G <= W.GameCount; ++G) W.GameList[G - 1].reset();
  W.GameCount = 0;
  V.Packed.clear();
  V.Count = 0;
  return true;
}

// The sequential reader from In's position to the end: First is the result of the first
// call, whose games are volume V.Number's.
PackStreamEnd ReadOn(VolumeRec& V, TextFile& In, const PackHooks& Hooks, PassEnd Read) {
  PackStreamEnd End;
  for (;;) {
    if (!Read) {
      End.Read = std::move(Read);
      End.Read.Games = V.GamesWritten;
      return End;
    }
    // Every volume holds a game, but an empty input's only one.
    if (V.Number > 1 && Read.Games == 0) break;
    const bool More = Read.MaxGamesReached && Read.MoreInput;
    End.Read.BytesRead = Read.BytesRead;
    if (!WriteVolume(V)) {
      End.WriteStopped = true;
      break;
    }
    if (!More) break;
    Read = ReadPgnGames(V.Work, In, Hooks);
  }
  End.Read.Games = V.GamesWritten;
  return End;
}

PackHooks SequentialHooks(const PackStreamHooks& Hooks, const TextFile& In) {
  PackHooks H;
  if (Hooks.Progress)
    H.GameRead = [&Hooks, &In](int32_t Games) { Hooks.Progress(uint64_t(In.Offset), Games); };
  return H;
}

struct ChunkJob {
  std::string_view Data;  // in the caller's list of chunks given, which outlives the job
  bool Last = false;
};

// The parallel loop: the caller's thread reads blocks, cuts chunks, and takes the packed
// chunks back in order into volumes; the workers pack chunks, each with its own WorkRec.
class ParallelPack {
 public:
  ParallelPack(TextFile& In, int Workers, size_t ChunkSize, VolumeRec& V)
      : In(In), ChunkSize(ChunkSize), V(V), Works(size_t(Workers)),
        Pool(std::make_unique<PoolType>(Workers, ChunksPerWorker * size_t(Workers),
             [this](ChunkJob& J, int W) { return PackChunk(Works[size_t(W)], J.Data, J.Last); })),
        InFlight(ChunksPerWorker * size_t(Workers)) {
    for (WorkRec& W : Works) InitWorkRec(W);
  }
  ~ParallelPack() { Pool.reset(); }
  ParallelPack(const ParallelPack&) = delete;
  ParallelPack& operator=(const ParallelPack&) = delete;

  PackStreamEnd Run(const PackHooks& Hooks) {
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
    if (Clean && Pos == Buf.size() && InputEnds) {
      // The input read whole by the chunks: the last volume, or an empty input's only one.
      if (V.Count > 0 || V.Number == 1) WriteVolume(V);
      End.WriteStopped = V.Stopped;
      End.Read.Games = V.GamesWritten;
      End.Read.BytesRead = Taken;
      return End;
    }
    return HandOver(Hooks);
  }

 private:
  // Reads more input behind Buf; false at the end (of the input, at a Ctrl-Z, or a failed
  // read, whose status is kept).
  bool ReadMore() {
    if (InputEnds) return false;
    if (Pos > 0 && Pos * 2 >= Buf.size()) {
      Buf.erase(0, Pos);
      Pos = 0;
    }
    const size_t Old = Buf.size();
    Buf.resize(Old + ChunkSize);
    const size_t Got = ReadBlock(In, Buf.data() + Old, ChunkSize);
    Buf.resize(Old + Got);
    const std::string_view New = std::string_view(Buf).substr(Old);
    if (const size_t Z = New.find('\x1a'); Z != std::string_view::npos) {
      // The input ends at its first Ctrl-Z; the reader that may take over sees it there too.
      Buf.resize(Old + Z);
      CtrlZ = true;
      InputEnds = true;
    } else if (Got < ChunkSize) {
      InputEnds = true;
      ReadError = IoResult();
    }
    Taken = uint64_t(Taken + (Buf.size() - Old));
    return Buf.size() > Old || !InputEnds;
  }

  // Gives the workers chunks until enough are in flight or the input is all given. False
  // when a stretch without a cut is too long to hold: the sequential reader takes it.
  bool CutChunks() {
    while (Sent.size() < InFlight) {
      const std::string_view Avail = std::string_view(Buf).substr(Pos);
      const size_t Cut = FindChunkCut(Avail, ChunkSize);
      if (Cut == NoChunkCut && !InputEnds) {
        if (Avail.size() > MaxChunksWithoutCut * ChunkSize) return false;
        ReadMore();
        continue;
      }
      if (Avail.empty() && GivenAny) return true;  // all given
      const size_t Len = Cut == NoChunkCut ? Avail.size() : Cut;
      const bool Last = Len == Avail.size();
      Sent.push_back(std::string(Avail.substr(0, Len)));
      Pool->Submit(ChunkJob{Sent.back(), Last});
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
    Lines += R.Lines;
    // The chunk's games join the volume in runs that fill it.
    size_t Game = 0;
    size_t From = 0;
    while (Game < R.GameEnds.size()) {
      if (V.Count == MaxGames && !WriteVolume(V)) return true;
      const size_t Run = std::min(R.GameEnds.size() - Game, size_t(MaxGames - V.Count));
      const size_t To = R.GameEnds[Game + Run - 1];
      V.Packed.append(R.Packed, From, To - From);
      V.Count += int32_t(Run);
      Game += Run;
      From = To;
    }
    if (V.Hooks.Progress) V.Hooks.Progress(Taken, V.GamesWritten + V.Count);
    return true;
  }

  // The sequential reader takes over from the first byte no clean chunk packed: the oldest
  // chunk not taken back, else what is not yet given.
  PackStreamEnd HandOver(const PackHooks& Hooks) {
    Pool.reset();  // the workers are done with Sent
    std::string Rest;
    for (const std::string& S : Sent) Rest += S;
    Sent.clear();
    Rest.append(Buf, Pos, std::string::npos);
    if (CtrlZ) Rest += '\x1a';
    Buf.clear();
    Buf.shrink_to_fit();
    PutBack(In, Rest);
    Rest.clear();
    Rest.shrink_to_fit();
    WorkRec& W = V.Work;
    // The volume is full and a tag section follows: it is written before the next is read.
    if (V.Count == MaxGames && !WriteVolume(V)) {
      PackStreamEnd End;
      End.WriteStopped = true;
      End.Read.Games = V.GamesWritten;
      return End;
    }
    W.GameCount = int16_t(V.Count);
    W.LineNo = Lines;
    W.AtEof = false;
    W.Reader = PgnReadRec{};
    W.Reader.GamesBefore = V.GamesWritten;
    PackStreamEnd End = ReadOn(V, In, Hooks, ReadPgnGamesOn(W, In, Hooks));
    // The reader stops at the Ctrl-Z; what was read past it is no part of the input.
    if (CtrlZ && End.Read) End.Read.BytesRead = Taken;
    return End;
  }

  TextFile& In;
  const size_t ChunkSize;
  VolumeRec& V;
  std::vector<WorkRec> Works;
  using PoolType = OrderedPool<ChunkJob, ChunkPackRec>;
  // Ended before Sent goes: its jobs look into Sent.
  std::unique_ptr<PoolType> Pool;
  const size_t InFlight;
  std::deque<std::string> Sent;  // the chunks given and not taken back, oldest first
  std::string Buf;               // read and not yet given, from Pos
  size_t Pos = 0;
  bool InputEnds = false;
  bool CtrlZ = false;
  bool GivenAny = false;
  int ReadError = 0;
  uint64_t Taken = 0;  // the input's bytes before its end or its first Ctrl-Z
  int32_t Lines = 0;   // the lines of the chunks taken back
};

}  // namespace

PackStreamEnd PackStream(TextFile& In, int Workers, size_t ChunkSize,
                         const PackStreamHooks& Hooks) {
  const auto Work = std::make_unique<WorkRec>();
  InitWorkRec(*Work);
  VolumeRec V{*Work, Hooks};
  const PackHooks Sequential = SequentialHooks(Hooks, In);
  if (Workers <= 1) return ReadOn(V, In, Sequential, ReadPgnGames(*Work, In, Sequential));
  const auto Parallel = std::make_unique<ParallelPack>(In, Workers, ChunkSize, V);
  return Parallel->Run(Sequential);
}
