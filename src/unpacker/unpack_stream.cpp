#include "unpacker/unpack_stream.h"

#include <cerrno>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/work_rec.h"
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
};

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
// each with its own WorkRec; the caller writes their games in order.
class ParallelUnpack {
 public:
  ParallelUnpack(TextFile& In, TextFile& Out, int Workers, const UnpackStreamHooks& Hooks)
      : In(In), Out(Out), Hooks(Hooks), Works(size_t(Workers)),
        Pool(std::make_unique<PoolType>(Workers, VolumesPerWorker * size_t(Workers),
             [this](VolumeJob& J, int W) {
               return UnpackVolume(Works[size_t(W)], J.Data, UnpackHooks{});
             })),
        InFlight(VolumesPerWorker * size_t(Workers)) {
    for (WorkRec& W : Works) InitWorkRec(W);
  }
  ~ParallelUnpack() { Pool.reset(); }
  ParallelUnpack(const ParallelUnpack&) = delete;
  ParallelUnpack& operator=(const ParallelUnpack&) = delete;

  PassEnd Run() {
    bool Whole = true;
    while (Whole && !WriteFailed) {
      CutVolumes();
      if (Sent.empty()) break;
      Whole = TakeVolume();
    }
    PassEnd End;
    if (!WriteFailed && Whole && InputEnds && ReadError == 0 && Pos == Buf.size() && Given > 0)
      WriteFailed = !FlushFile(Out);
    if (WriteFailed) {
      End.Outcome = PassOutcome::WriteFailed;
      End.IoLocation = WriteFailedLocation;
      End.SysError = IoResult();
      if (End.SysError == 0) End.SysError = EIO;
      End.Games = Games;
      return End;
    }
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
    Pool->Submit(VolumeJob{Sent.back()});
    Pos += Len;
    Cut = VolumeCutRec{};
    ++Given;
  }

  // Writes the oldest volume's games; false when it did not unpack whole.
  bool TakeVolume() {
    VolumeUnpackRec R = Pool->Take();
    if (!R.End) return false;
    Sent.pop_front();
    // One opening empty line for the whole output.
    const size_t Skip = VolumesWritten == 0 ? 0 : 2;
    if (R.Pgn.size() > Skip) {
      if (!WriteBytes(Out, R.Pgn.data() + Skip, R.Pgn.size() - Skip)) WriteFailed = true;
      Written += R.Pgn.size() - Skip;
    }
    ++VolumesWritten;
    Games += R.End.Games;
    if (Hooks.Progress) Hooks.Progress(BytesTaken, Games);
    return true;
  }

  // UnpackGames takes over from the oldest volume not written whole, else from what is not
  // yet given.
  PassEnd HandOver() {
    Pool.reset();  // the workers are done with Sent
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
  using PoolType = OrderedPool<VolumeJob, VolumeUnpackRec>;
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
