#include "core/unpacker/unpack_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/unpack_work_rec.h"
#include "platform/large_pages.h"
#include "platform/ordered_file_writer.h"
#include "platform/ordered_pool.h"
#include "core/unpacker/load_packed_file.h"
#include "core/unpacker/unpack_pass.h"
#include "core/unpacker/unpack_volume.h"

namespace {

// Volumes given and not yet written: one for each worker and a few more, so that a worker that
// ends a volume finds the next one waiting. Each holds its input and its whole output (about
// ten times a packed volume with its large pages), as a volume's place in the output is known
// only once the volumes before it are unpacked: their number is what bounds the memory.
constexpr size_t VolumesBeyondWorkers = 2;
// Small against a volume: a read past a volume's end is copied to the next block.
constexpr size_t ReadSize = size_t(1) << 17;

struct VolumeJob {
  std::string_view Data;  // in a block of the caller's that outlives the job
  size_t Seq = 0;         // the volume's place in the input, from 0
  GrownText Pgn;          // a block for its games, handed back from a volume written before
};

// A volume unpacked, and written by its worker when the workers write the output.
struct VolumeDone {
  PassEnd End;
  GrownText Pgn;         // of the volume's games; its block is used again
  size_t Skip = 0;       // of Pgn, not written: one opening empty line for the whole output
  size_t Bytes = 0;      // written for it
  bool Written = false;  // by its worker
  int WriteError = 0;    // of the worker's write
};

// Unpacks J; with Writer, writes its games into the output at their place, or gives the
// place up when the volume did not unpack whole, so that nothing after it is written.
VolumeDone UnpackJob(UnpackWorkRec& Work, VolumeJob& J, OrderedFileWriter* Writer,
                     const UnpackStreamHooks& Hooks) {
  const bool KeepLayout = Hooks.KeepLayout;
  VolumeDone D;
  D.Pgn = std::move(J.Pgn);
  UnpackHooks H;
  // A volume after the first opens with no empty line of its own.
  H.KeepLayout = KeepLayout;
  H.OpeningLine = !KeepLayout || J.Seq == 0;
  H.Filter = Hooks.Filter;
  H.GameText = Hooks.GameText;
  H.TagsOnly = Hooks.TagsOnly;
  D.End = UnpackVolumeInto(Work, J.Data, D.Pgn, H);
  D.Skip = J.Seq == 0 || KeepLayout || H.GameText ? 0 : std::min<size_t>(2, D.Pgn.Len);
  D.Bytes = D.Pgn.Len - D.Skip;
  if (!Writer) return D;
  if (!D.End) {
    Writer->GiveUp(J.Seq);
    return D;
  }
  D.WriteError = Writer->Write(J.Seq, D.Pgn.View().substr(D.Skip));
  D.Written = true;
  return D;
}

// Bytes read from the input, a volume's worth and the start of the next.
struct InBlock {
  std::unique_ptr<char[]> Bytes;
  size_t Cap = 0;
  size_t Len = 0;
  std::string_view View() const { return {Bytes.get(), Len}; }
  // Room for Need bytes, what it holds kept.
  void Reserve(size_t Need) {
    if (Need <= Cap) return;
    const size_t NewCap = LargePagedRoom(std::max(Need, Cap + Cap / 2));
    auto New = std::make_unique_for_overwrite<char[]>(NewCap);
    AdviseLargePages(New.get(), NewCap);
    if (Len) std::memcpy(New.get(), Bytes.get(), Len);
    Bytes = std::move(New);
    Cap = NewCap;
  }
};

// The blocks of a run, kept for the next run of the process and, after the last, left to the
// system: it takes back memory at exit at a fraction of the cost of handing it back a page at
// a time, which on a large input took about a tenth of the whole run. What is kept is bounded
// by the largest run's volumes in flight.
struct KeptBlocks {
  std::vector<InBlock> In;
  std::vector<GrownText> Out;
};

// Runs on several threads of the caller would each take the store in turn.
std::mutex KeptBlocksLock;

KeptBlocks& KeptBlockStore() {
  static KeptBlocks* const Store = new KeptBlocks;  // never freed: see KeptBlocks
  return *Store;
}

UnpackHooks SequentialHooks(const UnpackStreamHooks& Hooks, const TextFile& In,
                            int32_t GamesBefore) {
  UnpackHooks H;
  H.KeepLayout = Hooks.KeepLayout;
  H.Filter = Hooks.Filter;
  H.GameText = Hooks.GameText;
  H.TagsOnly = Hooks.TagsOnly;
  if (Hooks.Progress)
    H.GameWritten = [&Hooks, &In, GamesBefore](int32_t Games) {
      Hooks.Progress(uint64_t(In.Offset), GamesBefore + Games);
    };
  return H;
}

// The caller's thread reads the input straight into blocks, one volume to a block, and gives
// them to the workers; each worker unpacks with its own UnpackWorkRec and copy of the volume.
// Into a file of its own, each worker writes its volume's games at their place; else the
// caller writes them in order. Blocks of input and of output go back to the caller's lists once
// written and are used again, so that memory is taken once for the whole run.
class ParallelUnpack {
 public:
  ParallelUnpack(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks)
      : In(In), Out(Out), Hooks(Hooks), Works(size_t(Workers)),
        Writer(Hooks.OwnOutput && WritesAtOffsets(Out) ? std::make_unique<OrderedFileWriter>(Out)
                                                       : nullptr),
        Pool(std::make_unique<PoolType>(Workers, size_t(Workers) + VolumesBeyondWorkers,
             [this](VolumeJob& J, int W) {
               return UnpackJob(Works[size_t(W)], J, Writer.get(), this->Hooks);
             })),
        InFlight(size_t(Workers) + VolumesBeyondWorkers) {
    std::lock_guard Lock(KeptBlocksLock);
    KeptBlocks& Kept = KeptBlockStore();
    FreeIn = std::move(Kept.In);
    FreeOut = std::move(Kept.Out);
  }
  ~ParallelUnpack() {
    Pool.reset();
    std::lock_guard Lock(KeptBlocksLock);
    KeptBlocks& Kept = KeptBlockStore();
    Kept = KeptBlocks{};
    for (InBlock& B : Sent) FreeIn.push_back(std::move(B));
    FreeIn.push_back(std::move(Cur));
    Kept.In = std::move(FreeIn);
    Kept.Out = std::move(FreeOut);
  }
  ParallelUnpack(const ParallelUnpack&) = delete;
  ParallelUnpack& operator=(const ParallelUnpack&) = delete;

  PassEnd Run() {
    bool Whole = true;
    WriteFailed = Writer && !Writer->Ok();
    while (Whole && !WriteFailed) {
      CutVolumes();
      if (Sent.empty()) break;
      Whole = TakeVolume();
    }
    if (!WriteFailed && Whole && InputEnds && ReadError == 0 && Cur.Len == 0 && Given > 0)
      WriteFailed = !FinishWriter() || !FlushFile(Out);
    if (WriteFailed) return WriteFailedEnd();
    PassEnd End;
    // A failed read is reported as one, never passed on to a reader that would take the
    // input's end for a file cut short.
    if (ReadError != 0) {
      End.Outcome = PassOutcome::ReadFailed;
      End.FailedFile = PassFile::PackedInput;
      End.SysError = ReadError;
      End.Games = Games;
      End.WholeBytes = Written;
      return End;
    }
    if (Whole && InputEnds && Cur.Len == 0 && Given > 0) {
      End.Games = Games;
      End.GamesLeftOut = LeftOut;
      End.WholeBytes = Written;
      End.BytesRead = BytesTaken;
      return End;
    }
    return HandOver();
  }

 private:
  void ReadMore() {
    Cur.Reserve(Cur.Len + ReadSize);
    const size_t Got = ReadBlock(In, Cur.Bytes.get() + Cur.Len, ReadSize);
    Cur.Len += Got;
    BytesTaken += Got;
    if (Got < ReadSize) {
      InputEnds = true;
      ReadError = In.Error;
    }
  }

  // Gives the workers whole volumes until enough are in flight or the input is all given.
  // Stops giving at a failed read, or at a stretch too long for a volume: the sequential
  // pass finds what is wrong there.
  void CutVolumes() {
    while (Sent.size() < InFlight && !Stopped) {
      const std::string_view Avail = Cur.View();
      if (FindVolumeEnd(Avail, Cut)) {
        Give(Cut.Pos);
        continue;
      }
      if (Avail.size() > MaxVolumeBytes || ReadError != 0) {
        Stopped = true;
        return;
      }
      if (!InputEnds) {
        ReadMore();
        continue;
      }
      if (!Avail.empty() || Given == 0) Give(Avail.size());  // the last volume
      return;
    }
  }

  // The first Len bytes of Cur are a volume: Cur goes to the workers, the rest to a new Cur.
  void Give(size_t Len) {
    InBlock Next;
    if (!FreeIn.empty()) {
      Next = std::move(FreeIn.back());
      FreeIn.pop_back();
    }
    const size_t Rest = Cur.Len - Len;
    Next.Len = 0;
    // The next volume is likely about the size of this one.
    Next.Reserve(std::max(Rest, Len) + ReadSize);
    if (Rest) std::memcpy(Next.Bytes.get(), Cur.Bytes.get() + Len, Rest);
    Next.Len = Rest;
    Cur.Len = Len;
    Sent.push_back(std::move(Cur));
    Cur = std::move(Next);
    VolumeJob J{Sent.back().View(), Given, GrownText()};
    if (!FreeOut.empty()) {
      J.Pgn = std::move(FreeOut.back());
      FreeOut.pop_back();
    }
    Pool->Submit(std::move(J));
    Cut = VolumeCutRec{};
    ++Given;
  }

  // Writes the oldest volume's games; false when it did not unpack whole.
  bool TakeVolume() {
    VolumeDone D = Pool->Take();
    if (!D.End) return false;
    FreeIn.push_back(std::move(Sent.front()));
    Sent.pop_front();
    if (D.Written) {
      WriteError = D.WriteError;
      WriteFailed = WriteError != 0;
    } else if (D.Bytes > 0 && !WriteBytes(Out, D.Pgn.Bytes.get() + D.Skip, D.Bytes)) {
      WriteFailed = true;
    }
    FreeOut.push_back(std::move(D.Pgn));
    Written += D.Bytes;
    ++VolumesWritten;
    Games += D.End.Games;
    LeftOut += D.End.GamesLeftOut;
    if (Hooks.Progress) Hooks.Progress(BytesTaken, Games);
    return true;
  }

  // Out goes on after the last piece the writer placed; false, with WriteError, when it cannot.
  bool FinishWriter() {
    if (!Writer) return true;
    WriteError = Writer->Finish().Error;
    return WriteError == 0;
  }

  PassEnd WriteFailedEnd() {
    PassEnd End;
    End.Outcome = PassOutcome::WriteFailed;
    End.FailedFile = PassFile::PgnOutput;
    End.SysError = WriteError != 0 ? WriteError : Out.Error;
    if (End.SysError == 0) End.SysError = EIO;
    End.Games = Games;
    return End;
  }

  // UnpackGames takes over from the oldest volume not written whole, else from what is not
  // yet given.
  PassEnd HandOver() {
    Pool.reset();  // the workers are done with Sent
    if (!FinishWriter()) return WriteFailedEnd();
    FreeIn.clear();
    FreeOut.clear();
    std::string Rest;
    for (const InBlock& S : Sent) Rest += S.View();
    Sent.clear();
    Rest += Cur.View();
    Cur = InBlock{};
    PutBack(In, Rest);
    Rest.clear();
    Rest.shrink_to_fit();
    const auto Work = std::make_unique<UnpackWorkRec>();
    UnpackHooks H = SequentialHooks(Hooks, In, Games);
    H.OpeningLine = VolumesWritten == 0;
    PassEnd End = UnpackGames(*Work, In, Out, H);
    if (End.Outcome == PassOutcome::Damaged) {
      End.DamagedVolume += int32_t(VolumesWritten);
      if (End.DamagedGame > 0) End.DamagedGame += Games + LeftOut;
    }
    End.Games += Games;
    End.GamesLeftOut += LeftOut;
    End.WholeBytes += Written;
    return End;
  }

  TextFile& In;
  TextFile& Out;
  const UnpackStreamHooks& Hooks;
  std::vector<UnpackWorkRec> Works;
  const std::unique_ptr<OrderedFileWriter> Writer;  // when the workers write the output
  using PoolType = OrderedPool<VolumeJob, VolumeDone>;
  // Ended before Sent goes: its jobs look into Sent.
  std::unique_ptr<PoolType> Pool;
  const size_t InFlight;
  std::deque<InBlock> Sent;  // the volumes given and not written, oldest first
  InBlock Cur;               // read and not yet given
  VolumeCutRec Cut;          // the scan of Cur
  // Blocks written, for use again: at most one more of each than the volumes in flight.
  std::vector<InBlock> FreeIn;
  std::vector<GrownText> FreeOut;
  bool InputEnds = false;
  bool Stopped = false;
  bool WriteFailed = false;
  int WriteError = 0;  // of a worker's write
  int ReadError = 0;
  size_t Given = 0;
  size_t VolumesWritten = 0;
  uint64_t BytesTaken = 0;  // of the input
  int32_t Games = 0;
  int32_t LeftOut = 0;  // games a query did not take
  uint64_t Written = 0;
};

}  // namespace

PassEnd UnpackStream(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks) {
  if (Workers <= 1) {
    const auto Work = std::make_unique<UnpackWorkRec>();
    return UnpackGames(*Work, In, Out, SequentialHooks(Hooks, In, 0));
  }
  const auto Parallel = std::make_unique<ParallelUnpack>(In, Out, Workers, Hooks);
  return Parallel->Run();
}
