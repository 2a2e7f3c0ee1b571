#include <memory>
#include <string>
#include <vector>

#include "core/codec/pack_work_rec.h"
#include "core/packer/read_any_pgn.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "platform/text_file.h"
#include "reader_runs.h"

namespace {

// The first volume as the reader under the strict rules reads the scratch file, with chunks
// of ChunkSize: the fields the pack pass's reader fills alike.
ReaderVolumeRec ReadStrictly(size_t ChunkSize) {
  auto Work = std::make_unique<PackWorkRec>();
  InitPackWorkRec(*Work);
  TextFile In;
  if (!OpenForReading(In, InScratch("reader.pgn"))) PropertyFailed("the scratch file does not open");
  ReaderVolumeRec V;
  AnyReadStart From;
  From.Rules = StrictRules;
  From.ChunkSize = ChunkSize;
  AnyReadHooks Hooks;
  Hooks.Games = [&V](std::string& Written, const std::vector<size_t>&) {
    V.Packed += Written;
    return true;
  };
  Hooks.Reject = [](const GameRejectRec&, std::string_view) -> bool {
    PropertyFailed("a game set aside under the strict rules");
  };
  Hooks.GameRead = [&V](int32_t N) { V.Reported.push_back(N); };
  const PassEnd End = ReadAnyPgn(In, *Work, From, Hooks).Read;
  CloseFile(In);
  KeepEnd(End, V);
  return V;
}

// The fields of the pack pass's reading that the strict reading is held to: all but the
// reader's state, the bytes read and, after a refusal, the games written.
ReaderVolumeRec Comparable(ReaderVolumeRec V) {
  V.BytesRead = 0;
  V.Ends.clear();
  V.LinesRead = 0;
  V.AtEof = V.Reshaped = V.MovesEndedByResult = false;
  if (V.Outcome != PassOutcome::Done) V.Packed.clear();
  return V;
}

}  // namespace

// The bytes as a PGN file, through the reader under the strict rules with chunks of a few
// sizes, and through the pack pass's reader over the whole file: the same first volume.
void FuzzStrictRead(std::string_view Input) {
  const std::vector<ReaderVolumeRec> Whole = ReadVolumes(Input, false, ReaderSource::File);
  if (Whole.empty()) PropertyFailed("the pack pass's reader read no volume");
  const ReaderVolumeRec Want = Comparable(Whole.front());
  for (const size_t ChunkSize : {size_t(1), size_t(64), size_t(4096)}) {
    const std::string Why = FirstDifference({Want}, {Comparable(ReadStrictly(ChunkSize))});
    if (!Why.empty()) {
      PropertyFailed("the strict reading with chunks of " + std::to_string(ChunkSize) +
                     " read otherwise: " + Why);
    }
  }
}
