#include "reader_runs.h"

#include <cstring>
#include <memory>

#include "core/codec/pack_work_rec.h"
#include "fuzz_support.h"
#include "core/packer/pack_pass.h"
#include "platform/text_file.h"

namespace {

// Enough volumes for every input a test or a fuzz run gives: each holds MaxGames games.
constexpr int MostVolumes = 8;

}  // namespace

void KeepEnd(const PassEnd& End, ReaderVolumeRec& V) {
  V.Outcome = End.Outcome;
  V.Refusal = End.Refusal;
  V.Limit = End.Limit;
  V.Line = End.Line;
  V.LineAtStop = End.LineAtStop;
  V.LineNo = End.LineNo;
  V.Games = End.Games;
  V.MaxGamesReached = End.MaxGamesReached;
  V.MoreInput = End.MoreInput;
  V.BytesRead = End.BytesRead;
}

std::vector<ReaderVolumeRec> ReadVolumes(std::string_view Pgn, bool Plain, ReaderSource From) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  Work->Line.PlainLines = Plain;
  // The block holds the input and nothing more, so that a read past its end is the
  // sanitizers' to see.
  std::unique_ptr<char[]> Block(new char[Pgn.size() + 1]);
  std::memcpy(Block.get(), Pgn.data(), Pgn.size());
  TextFile In;
  if (From == ReaderSource::Memory) {
    OpenMemoryView(In, std::string_view(Block.get(), Pgn.size()));
  } else {
    EnterScratchFolder();
    WriteScratchFile("reader.pgn", Pgn);
    if (!OpenForReading(In, InScratch("reader.pgn"))) {
      PropertyFailed("the scratch file does not open");
    }
  }
  std::vector<ReaderVolumeRec> Volumes;
  for (int K = 0; K < MostVolumes; ++K) {
    ReaderVolumeRec V;
    PackHooks Hooks;
    Hooks.GameRead = [&V](int32_t N) { V.Reported.push_back(N); };
    if (From == ReaderSource::Memory) Hooks.Written = WrittenGames{&V.Packed, &V.Ends};
    const PassEnd End = ReadPgnGames(*Work, In, Hooks);
    KeepEnd(End, V);
    if (From == ReaderSource::File) {
      for (int G = 1; G <= Work->Games.GameCount; ++G)
        AppendPackedGame(V.Packed, Game(Work->Games, G));
    }
    V.LinesRead = Work->Line.LineNo;
    V.AtEof = Work->Line.AtEof;
    V.Reshaped = Work->Line.Reader.Reshaped;
    V.MovesEndedByResult = Work->Line.Reader.MovesEndedByResult;
    Volumes.push_back(std::move(V));
    if (!End || !End.MoreInput) break;
  }
  CloseFile(In);
  return Volumes;
}

std::string FirstDifference(const std::vector<ReaderVolumeRec>& A,
                            const std::vector<ReaderVolumeRec>& B) {
  if (A.size() != B.size()) {
    return "volumes: " + std::to_string(A.size()) + " against " + std::to_string(B.size());
  }
  for (size_t K = 0; K < A.size(); ++K) {
    const ReaderVolumeRec& X = A[K];
    const ReaderVolumeRec& Y = B[K];
    const std::string In = " of volume " + std::to_string(K + 1);
    if (X.Outcome != Y.Outcome) return "outcome" + In;
    if (X.Refusal != Y.Refusal || X.Limit != Y.Limit) {
      return "refusal" + In + ": " + std::to_string(int(X.Refusal)) + " against " +
             std::to_string(int(Y.Refusal));
    }
    if (X.Line != Y.Line || X.LineAtStop != Y.LineAtStop) return "refused line" + In;
    if (X.LineNo != Y.LineNo) {
      return "refused line's number" + In + ": " + std::to_string(X.LineNo) + " against " +
             std::to_string(Y.LineNo);
    }
    if (X.Packed != Y.Packed) return "packed games" + In;
    if (X.LinesRead != Y.LinesRead) {
      return "lines read" + In + ": " + std::to_string(X.LinesRead) + " against " +
             std::to_string(Y.LinesRead);
    }
    if (!(X == Y)) return "counts, ends or reader state" + In;
  }
  return "";
}
