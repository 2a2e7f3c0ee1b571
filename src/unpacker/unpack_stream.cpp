#include "unpacker/unpack_stream.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/work_rec.h"
#include "platform/ordered_file_writer.h"
#include "platform/ordered_pool.h"
#include "unpacker/load_packed_file.h"
#include "unpacker/unpack_pass.h"
#include "unpacker/unpack_volume.h"

namespace {

constexpr size_t VolumesPerWorker = 2;
constexpr size_t ReadSize = size_t(1) << 20;
constexpr int16_t WriteFailedLocation = 341;

struct VolumeJob {
  std::string_view Data;  // in the caller's list of chunks given, which outlives the job
  size_t Seq = 0;         // the volume's place in the input, from 0
};

// A volume unpacked, and written by its worker when the workers write the output.
struct VolumeDone {
  VolumeUnpackRec Unpacked;
  size_t Skip = 0;       // of Unpacked.Pgn, not written: one opening empty line for the whole output
  size_t Bytes = 0;      // written for it
  bool Written = false;  // by its worker, its Pgn then released
  int WriteError = 0;    // of the worker's write
};

// Unpacks J; with Writer, writes its games into the output at their place, or gives the
// place up when the volume did not unpack whole, so that nothing after it is written.
VolumeDone UnpackJob(WorkRec& Work, const VolumeJob& J, OrderedFileWriter* Writer) {
  VolumeDone D{UnpackVolume(Work, J.Data, UnpackHooks{})};
  std::string& Pgn = D.Unpacked.Pgn;
  D.Skip = J.Seq == 0 ? 0 : std::min<size_t>(2, Pgn.size());
  D.Bytes = Pgn.size() - D.Skip;
  if (!Writer) return D;
  if (!D.Unpacked.End) {
    Writer->GiveUp(J.Seq);
    return D;
  }
  D.WriteError = Writer->Write(J.Seq, std::string_view(Pgn).substr(D.Skip));
  D.Written = true;
  Pgn = std::string();
  return D;
}

UnpackHooks SequentialHooks(const UnpackStreamHooks& Hooks, const TextFile& In,
                            int32_t GamesBefore) {
  UnpackHooks H;
  if (Hooks.Progress)
    H.GameWritten = [&Hooks, &In, GamesBefore](int32_t Games) {
      Hooks.Progress(uint64_t(In.Offset), GamesBefore + Games);
    };
  return H;
}

// The caller's thread reads blocks and cuts them into volumes; the workers unpack volumes,
// each with its own WorkRec. Into a file of its own, each worker writes its volume's games at
// their place; else the caller writes them in order.
class ParallelUnpack {
 public:
  ParallelUnpack(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks)
      : In(In), Out(Out), Hooks(Hooks), Works(size_t(Workers)),
        Writer(Hooks.OwnOutput && WritesAtOffsets(Out) ? std::make_unique<OrderedFileWriter>(Out)
                                                       : nullptr),
        Pool(std::make_unique<PoolType>(Workers, VolumesPerWorker * size_t(Workers),
             [this](VolumeJob& J, int W) { return UnpackJob(Works[size_t(W)], J, Writer.get()); })),
        InFlight(VolumesPerWorker * size_t(Workers)) {
    for (WorkRec& W : Works) InitWorkRec(W);
  }
  ~ParallelUnpack() { Pool.reset(); }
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
    if (!WriteFailed && Whole && InputEnds && ReadError == 0 && Pos == Buf.size() && Given > 0)
      WriteFailed = (Writer && !Writer->Finish()) || !FlushFile(Out);
    if (WriteFailed) return WriteFailedEnd();
    PassEnd End;
    // A failed read is reported as one, never passed on to a reader that would take the
    // input's end for a file cut short.
    if (ReadError != 0) {
      End.Outcome = PassOutcome::ReadFailed;
      End.IoLocation = ReadFailedLocation;
      End.SysError = ReadError;
      End.Message = ReadFailedMsg();
      End.Games = Games;
      End.WholeBytes = Written;
      return End;
    }
    if (Whole && InputEnds && Pos == Buf.size() && Given > 0) {
      End.Games = Games;
      End.WholeBytes = Written;
      End.BytesRead = BytesTaken;
      return End;
    }
    return HandOver();
  }

 private:
  void ReadMore() {
    if (Pos > 0 && Pos * 2 >= Buf.size()) {
      Buf.erase(0, Pos);
      Pos = 0;
    }
    const size_t Old = Buf.size();
    Buf.resize(Old + ReadSize);
    const size_t Got = ReadBlock(In, Buf.data() + Old, ReadSize);
    Buf.resize(Old + Got);
    BytesTaken += Got;
    if (Got < ReadSize) {
      InputEnds = true;
      ReadError = IoResult();
    }
  }

  // Gives the workers whole volumes until enough are in flight or the input is all given.
  // Stops giving at a failed read, or at a stretch too long for a volume: the sequential
  // pass finds what is wrong there.
  void CutVolumes() {
    while (Sent.size() < InFlight && !Stopped) {
      const std::string_view Avail = std::string_view(Buf).substr(Pos);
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

  void Give(size_t Len) {
    Sent.push_back(std::string(std::string_view(Buf).substr(Pos, Len)));
    Pool->Submit(VolumeJob{Sent.back(), Given});
    Pos += Len;
    Cut = VolumeCutRec{};
    ++Given;
  }

  // Writes the oldest volume's games; false when it did not unpack whole.
  bool TakeVolume() {
    const VolumeDone D = Pool->Take();
    if (!D.Unpacked.End) return false;
    Sent.pop_front();
    if (D.Written) {
      WriteError = D.WriteError;
      WriteFailed = WriteError != 0;
    } else if (D.Bytes > 0 && !WriteBytes(Out, D.Unpacked.Pgn.data() + D.Skip, D.Bytes)) {
      WriteFailed = true;
    }
    Written += D.Bytes;
    ++VolumesWritten;
    Games += D.Unpacked.End.Games;
    if (Hooks.Progress) Hooks.Progress(BytesTaken, Games);
    return true;
  }

  PassEnd WriteFailedEnd() {
    PassEnd End;
    End.Outcome = PassOutcome::WriteFailed;
    End.IoLocation = WriteFailedLocation;
    End.SysError = WriteError != 0 ? WriteError : IoResult();
    if (End.SysError == 0) End.SysError = EIO;
    End.Games = Games;
    return End;
  }

  // UnpackGames takes over from the oldest volume not written whole, else from what is not
  // yet given.
  PassEnd HandOver() {
    Pool.reset();  // the workers are done with Sent
    if (Writer && !Writer->Finish()) return WriteFailedEnd();
    std::string Rest;
    for (const std::string& S : Sent) Rest += S;
    Sent.clear();
    Rest.append(Buf, Pos, std::string::npos);
    Buf.clear();
    Buf.shrink_to_fit();
    PutBack(In, Rest);
    Rest.clear();
    Rest.shrink_to_fit();
    const auto Work = std::make_unique<WorkRec>();
    InitWorkRec(*Work);
    UnpackHooks H = SequentialHooks(Hooks, In, Games);
    H.OpeningLine = VolumesWritten == 0;
    PassEnd End = UnpackGames(*Work, In, Out, H);
    End.Games += Games;
    End.WholeBytes += Written;
    return End;
  }

  TextFile& In;
  TextFile& Out;
  const UnpackStreamHooks& Hooks;
  std::vector<WorkRec> Works;
  const std::unique_ptr<OrderedFileWriter> Writer;  // when the workers write the output
  using PoolType = OrderedPool<VolumeJob, VolumeDone>;
  // Ended before Sent goes: its jobs look into Sent.
  std::unique_ptr<PoolType> Pool;
  const size_t InFlight;
  std::deque<std::string> Sent;  // the volumes given and not written, oldest first
  std::string Buf;               // read and not yet given, from Pos
  size_t Pos = 0;
  VolumeCutRec Cut;              // the scan of Buf from Pos
  bool InputEnds = false;
  bool Stopped = false;
  bool WriteFailed = false;
  int WriteError = 0;  // of a worker's write
  int ReadError = 0;
  size_t Given = 0;
  size_t VolumesWritten = 0;
  uint64_t BytesTaken = 0;  // of the input
  int32_t Games = 0;
  uint64_t Written = 0;
};

}  // namespace

PassEnd UnpackStream(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks) {
  if (Workers <= 1) {
    const auto Work = std::make_unique<WorkRec>();
    InitWorkRec(*Work);
    return UnpackGames(*Work, In, Out, SequentialHooks(Hooks, In, 0));
  }
  const auto Parallel = std::make_unique<ParallelUnpack>(In, Out, Workers, Hooks);
  return Parallel->Run();
}
