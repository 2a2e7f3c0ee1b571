#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "core/vorlane.h"
#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_streams.h"
#include "cli/game_records.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "platform/clock.h"
#include "platform/standard_streams.h"

namespace {

// A failed read of an archive's tail: its error line.
std::string ReadFailedLine(std::string_view Input, int Error) {
  return FileErrorLine(ShownFileName(Input), std::strerror(Error ? Error : EIO));
}

// -lv: a line for each volume the indexes list.
std::string VolumeLines(const std::vector<vorlane::VolumeInfo>& Volumes) {
  std::string Lines;
  for (const vorlane::VolumeInfo& V : Volumes)
    Lines += VolumeListLine(V.Number, V.FirstGame, V.Games, V.PackedBytes, V.FrameBytes);
  return Lines;
}

// -l of an archive that is a file, from its tail: its index alone was read, whatever its size.
void ListArchive(const vorlane::ArchiveTail& Tail, int64_t Size, bool Verbose, FileTally& Tally) {
  Tally.Games = int32_t(std::min<uint64_t>(Tail.Games, INT32_MAX));
  Tally.PackedBytes = uint64_t(Size);
  Tally.PgnBytes = Tail.PgnBytes;
  if (Verbose) Tally.Details = VolumeLines(Tail.Volumes);
}

// The error line of a pass that ended early.
std::string UnpackEndLine(std::string_view Input, std::string_view Output,
                          const CliOptions& Options, const vorlane::UnpackEnd& A) {
  const std::string In = ShownFileName(Input);
  if (A.RangeBeyond)
    return FileErrorLine(In, RangeBeyondMessage(Options.FirstGame, Options.LastGame, A.Games));
  if (A.Fault != ArchiveFault::None && A.Fault != ArchiveFault::ReadFailed)
    return FileErrorLine(In, ArchiveDamageMessage(A.Fault, A.FaultVolume));
  return PassEndLine(Input, Output, A.End);
}

}  // namespace

// -t and -l run the whole pass into a sink that only counts, so they find every damage the
// unpack pass would. A file that does not begin with the version line is declined: the menu
// asks, a script cannot. An archive, or zstd frames holding a packed file, is told by its
// first bytes.
bool UnpackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally) {
  const bool Writes = Options.Op == Operation::Unpack;
  OutputPlan Plan;
  if (Writes && !PlanOutput(Options, Input, false, Plan)) return false;
  TextFile In;
  if (!OpenInput(Input, In)) return false;
  const vorlane::PackedKind Kind =
      vorlane::PackedKindOf(PeekBytes(In, OpeningFrameBytes), In.AtEnd);
  const bool Archive = Kind == vorlane::PackedKind::Archive;
  const bool Zstd = Kind == vorlane::PackedKind::Zstd;
  const int64_t Size = InputSize(Input);
  const bool RandomAccess = Archive && Input != StandardStreamName && Size >= 0 && In.Fd >= 0;
  const bool Range = Writes && Options.FirstGame > 0;
  // -l and a range read an archive's tail first; one whose tail does not lead to its volumes
  // is read forward, which tells what is wrong with it.
  vorlane::ArchiveTail Tail;
  vorlane::TailStatus Located = vorlane::TailStatus::NotAnArchive;
  // A filtered listing counts the games that meet it: the index alone cannot tell.
  const bool Lists = Options.Op == Operation::List && Options.Filter.Empty();
  if (RandomAccess && (Lists || Range)) {
    Located = vorlane::ReadArchiveTail(uint64_t(Size), vorlane::ReadAtOf(In), Tail);
    if (Located == vorlane::TailStatus::ReadFailed) {
      WriteStandardError(ReadFailedLine(Input, Tail.ReadError));
      CloseFile(In);
      return false;
    }
  }
  if (Lists && Located == vorlane::TailStatus::Ok) {
    CloseFile(In);
    ListArchive(Tail, Size, Options.Verbose, Tally);
    return true;
  }
  TextFile Out;
  std::string Temp;
  if (!Writes) {
    OpenCountingSink(Out);
  } else if (!OpenOutput(Plan, Out, Temp)) {
    CloseFile(In);
    return false;
  }
  const double Start = MonotonicSeconds();
  PassEnd End;
  std::string Line;
  uint64_t HeaderBytes = 0;
  // What each game becomes: its tag section, or a record, instead of its PGN.
  std::function<void(std::string_view Game, std::string& Text)> GameText;
  const bool Moves = Options.Moves;
  if (Options.TagsOnly)
    GameText = [](std::string_view Game, std::string& Text) { AppendTagSection(Game, Text); };
  else if (Options.Format == RecordFormat::Jsonl)
    GameText = [Moves](std::string_view Game, std::string& Text) {
      AppendJsonRecord(Game, Moves, Text);
    };
  else if (Options.Format == RecordFormat::Csv)
    GameText = [Moves](std::string_view Game, std::string& Text) {
      AppendCsvRecord(Game, Moves, Text);
    };
  const QueryFilter* Filter = Options.Filter.Empty() ? nullptr : &Options.Filter;
  // The header goes before the games, in the file's first bytes.
  if (Writes && Options.Format == RecordFormat::Csv) {
    std::string Header;
    AppendCsvHeader(Moves, Header);
    HeaderBytes = Header.size();
    WriteBytes(Out, Header.data(), Header.size());
  }
  {
    ProgressMeter Meter(ShownFileName(Input), Size, ShowsProgress(Options));
    const auto Progress = [&](uint64_t Bytes, int32_t Games) { Meter.Update(Bytes, Games); };
    vorlane::UnpackOptions Unpacking;
    Unpacking.Workers = CliWorkers(Options, Size);
    Unpacking.KeepLayout = !Options.Canonical;
    Unpacking.Filter = Filter;
    Unpacking.GameText = GameText;
    Unpacking.TagsOnly = Options.TagsOnly;
    Unpacking.OwnOutput = Writes && !Plan.ToStdout && !Plan.Special;
    Unpacking.Progress = Progress;
    if (Range) {
      Unpacking.FirstGame = Options.FirstGame;
      Unpacking.LastGame = Options.LastGame;
    }
    if (Located == vorlane::TailStatus::Ok) Unpacking.Tail = &Tail;
    const vorlane::UnpackEnd A = vorlane::Unpack(In, Out, Unpacking);
    End = A.End;
    if (!End) Line = UnpackEndLine(Input, OutputShownName(Plan), Options, A);
    // -lv of an archive read forward: its volumes as its indexes list them.
    if (Archive && Options.Op == Operation::List && Options.Verbose)
      Tally.Details = VolumeLines(A.Volumes);
    CloseFile(In);
  }
  if (!End) WriteStandardError(Line);
  // The command line keeps no partial output: a damaged file's games are in no file.
  const bool Whole = Writes ? FinishOutput(Plan, Out, Temp, bool(End)) : (CloseFile(Out), bool(End));
  if (!Whole) return false;
  Tally.Games = End.Games;
  // zstd frames of a packed file: the packed size is the file's, not the bytes they hold.
  Tally.PackedBytes = Zstd && Size >= 0 ? uint64_t(Size) : End.BytesRead;
  Tally.PgnBytes = End.WholeBytes + HeaderBytes;
  Tally.Seconds = MonotonicSeconds() - Start;
  return true;
}
