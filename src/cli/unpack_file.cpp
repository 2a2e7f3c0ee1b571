#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "core/archive/archive_locator.h"
#include "core/archive/archive_source.h"
#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_streams.h"
#include "cli/game_records.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "platform/clock.h"
#include "platform/read_at.h"
#include "platform/standard_streams.h"
#include "core/unpacker/unpack_archive.h"
#include "core/unpacker/unpack_stream.h"

namespace {

// Reads the descriptor of In anywhere: the archive's tail, a volume's frame.
ReadAtFn ReaderOf(const TextFile& In) {
  const int Fd = In.Fd;
  return [Fd](uint64_t Offset, size_t Length, std::string& Out) {
    return ReadFileAt(Fd, Offset, Length, Out);
  };
}

// A failed read of an archive's tail: its error line.
std::string ReadFailedLine(std::string_view Input, int Error) {
  return FileErrorLine(ShownFileName(Input), std::strerror(Error ? Error : EIO));
}

// -lv: a line for each volume the indexes list.
std::string VolumeLines(const std::vector<VolumeEntry>& Volumes) {
  std::string Lines;
  uint64_t First = 1;
  for (size_t V = 0; V < Volumes.size(); ++V) {
    const VolumeEntry& E = Volumes[V];
    Lines += VolumeListLine(uint32_t(V + 1), First, E.Games, E.PackedBytes, E.FrameBytes);
    First += E.Games;
  }
  return Lines;
}

// -l of an archive that is a file, from Map: its index alone was read, whatever its size.
void ListArchive(const ArchiveMap& Map, int64_t Size, bool Verbose, FileTally& Tally) {
  Tally.Games = int32_t(std::min<uint64_t>(Map.Games, INT32_MAX));
  Tally.PackedBytes = uint64_t(Size);
  Tally.PgnBytes = Map.PgnBytes;
  if (!Verbose) return;
  std::vector<VolumeEntry> Volumes;
  for (const LocatedVolume& L : Map.Volumes) Volumes.push_back(L.Entry);
  Tally.Details = VolumeLines(Volumes);
}

// The error line of an archive's pass, or of a range's.
std::string ArchiveEndLine(std::string_view Input, std::string_view Output,
                           const CliOptions& Options, const ArchiveUnpackEnd& A) {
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
  const std::string_view Head = PeekBytes(In, OpeningFrameBytes);
  // A file cut inside its opening frame is an archive cut short.
  const bool Archive = BeginsWithOpeningFrame(Head) ||
                       (Head.size() >= 4 && Head.size() < OpeningFrameBytes && In.AtEnd &&
                        OpeningFrame().starts_with(Head));
  const bool Zstd = !Archive && BeginsWithZstdFrame(Head);
  const int64_t Size = InputSize(Input);
  const bool RandomAccess = Archive && Input != StandardStreamName && Size >= 0 && In.Fd >= 0;
  const bool Range = Writes && Options.FirstGame > 0;
  // -l and a range read an archive's tail first; one whose tail does not lead to its volumes
  // is read forward, which tells what is wrong with it.
  ArchiveMap Map;
  LocateStatus Located = LocateStatus::NotAnArchive;
  // A filtered listing counts the games that meet it: the index alone cannot tell.
  const bool Lists = Options.Op == Operation::List && Options.Filter.Empty();
  if (RandomAccess && (Lists || Range)) {
    Located = LocateArchive(uint64_t(Size), ReaderOf(In), Map);
    if (Located == LocateStatus::ReadFailed) {
      WriteStandardError(ReadFailedLine(Input, Map.ReadError));
      CloseFile(In);
      return false;
    }
  }
  if (Lists && Located == LocateStatus::Ok) {
    CloseFile(In);
    ListArchive(Map, Size, Options.Verbose, Tally);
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
    const int Workers = CliWorkers(Options, Size);
    ArchiveUnpackHooks Hooks;
    Hooks.Progress = Progress;
    Hooks.KeepLayout = !Options.Canonical;
    Hooks.Filter = Filter;
    Hooks.GameText = GameText;
    Hooks.TagsOnly = Options.TagsOnly;
    if (Range) {
      Hooks.FirstGame = Options.FirstGame;
      Hooks.LastGame = Options.LastGame;
    }
    if (Archive) {
      ArchiveUnpackEnd A;
      if (Range && Located == LocateStatus::Ok) {
        A = UnpackArchiveRange(Map, ReaderOf(In), Out, Hooks);
      } else {
        A = UnpackArchive(In, Out, Workers, Hooks);
      }
      End = A.End;
      if (!End) Line = ArchiveEndLine(Input, OutputShownName(Plan), Options, A);
      // -lv of an archive read forward: its volumes as its indexes list them.
      if (Options.Op == Operation::List && Options.Verbose) Tally.Details = VolumeLines(A.Volumes);
    } else {
      // zstd frames are read through their decoder as the plain packed file they hold.
      const ArchiveSource* Source = Zstd ? ReadThroughArchive(In) : nullptr;
      TextFile& Packed = In;
      if (Range) {
        const ArchiveUnpackEnd A = UnpackPackedRange(Packed, Out, Hooks);
        End = A.End;
        if (!End) Line = ArchiveEndLine(Input, OutputShownName(Plan), Options, A);
      } else {
        UnpackStreamHooks StreamHooks;
        StreamHooks.Progress = Progress;
        StreamHooks.OwnOutput = Writes && !Plan.ToStdout && !Plan.Special;
        StreamHooks.KeepLayout = !Options.Canonical;
        StreamHooks.Filter = Filter;
        StreamHooks.GameText = GameText;
        StreamHooks.TagsOnly = Options.TagsOnly;
        End = UnpackStream(Packed, Out, Workers, StreamHooks);
        if (!End) Line = PassEndLine(Input, OutputShownName(Plan), End);
      }
      if (Source && Source->Fault() != ArchiveFault::None &&
          Source->Fault() != ArchiveFault::ReadFailed) {
        End.Outcome = PassOutcome::Damaged;
        Line = FileErrorLine(ShownFileName(Input), ArchiveDamageMessage(Source->Fault(), 0));
      }
    }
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
