#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/vorlane.h"
#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_streams.h"
#include "cli/input_checks.h"
#include "cli/output_name.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "cli/rejects_output.h"
#include "cli/strip_trial.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/process_end.h"
#include "platform/standard_streams.h"

bool ShowsProgress(const CliOptions& Options) {
  return !Options.Quiet && StandardErrorIsTerminal();
}

namespace {

// Where the volumes of one input go: one after the other into its output, or with --split
// each into a file of its own, written under a temporary name and renamed when whole.
struct VolumeOutput {
  const CliOptions& Options;
  const std::string& Input;
  OutputPlan Plan;  // the output, or with --split the first volume's file
  TextFile Out;
  std::string Temp;
  bool Open = false;
  std::vector<std::string> SplitFiles;  // --split: the files of this run now in place
  uint64_t Bytes = 0;
  int Begun = 0;  // the last volume whose games were written as they were packed
  // Why volume Begun cannot be written, told when it is whole: its error line.
  std::string Failure;
  int Workers = 1;
  // The archive: the volumes being compressed and written, and their index.
  std::unique_ptr<ArchiveWriter> Archive;
};

// A volume of Count records, Games of them games, Pieces their written form one after the
// other.
struct VolumeBytes {
  std::vector<std::string>& Pieces;
  int32_t Count = 0;
  int32_t Games = 0;
};

bool WriteVolumeTo(VolumeOutput& V, const OutputPlan& Plan, const VolumeBytes& Work) {
  const PassEnd Write = vorlane::WriteVolume(Work.Pieces, Work.Count, V.Out);
  if (!Write) WriteStandardError(PassEndLine(V.Input, OutputShownName(Plan), Write));
  return bool(Write);
}

bool ComplainAbout(std::string_view Name, std::string_view Message) {
  WriteStandardError(FileErrorLine(Name, Message));
  return false;
}

// The output file takes each volume's games as they are packed: it is a temporary file until
// whole, so nothing of a pass that fails later is left in place, and no volume is held in
// memory. Standard output gets nothing before the volume is whole, as written bytes cannot be
// taken back there; --split volumes are each held until whole, and so are the archive's, which
// compresses each whole volume into its frame.
bool TakesGamesAsPacked(const VolumeOutput& V) {
  return !V.Options.Split && !V.Plan.ToStdout && !V.Plan.Special && !WritesArchive(V.Options);
}

bool WriteArchiveBytes(VolumeOutput& V, std::string_view Bytes) {
  const FileResult Written = WriteBytes(V.Out, Bytes.data(), Bytes.size());
  if (Written) return true;
  PassEnd Write;
  Write.Outcome = PassOutcome::WriteFailed;
  Write.SysError = Written.Error;
  WriteStandardError(PassEndLine(V.Input, OutputShownName(V.Plan), Write));
  return false;
}

// Why the archive's writing stopped, told when a frame could not be made (a failed write was
// told as it failed).
bool ComplainOfFrame(const VolumeOutput& V) {
  const ArchiveWriter& A = *V.Archive;
  if (A.FrameFault == FrameStatus::Made) return false;
  return ComplainAbout(ShownFileName(V.Input), A.FrameFault == FrameStatus::TooLarge
                                                   ? VolumeTooLargeMessage(A.FaultVolume)
                                                   : VolumeNotCompressedMessage(A.FaultVolume));
}

// The archive's next volume, handed to the workers that compress it. The output opens with
// the first volume, as the plain file's does.
bool AddArchiveVolume(VolumeOutput& V, const VolumeBytes& Work) {
  if (!V.Open) {
    if (!OpenOutput(V.Plan, V.Out, V.Temp)) return false;
    V.Open = true;
    V.Archive = std::make_unique<ArchiveWriter>(
        V.Workers, V.Options.Level, [&V](std::string_view Bytes) { return WriteArchiveBytes(V, Bytes); });
  }
  return V.Archive->Add(Work.Pieces, uint32_t(Work.Games)) || ComplainOfFrame(V);
}

// The archive's end: every frame written, then the index and the seek table. False, with
// nothing more written, when the pass did not end whole.
bool EndArchive(VolumeOutput& V, bool Whole, uint64_t PgnBytes, const uint32_t* PgnCrc) {
  if (!V.Archive) return Whole;
  if (!Whole) {
    V.Archive.reset();  // the frames in flight are dropped
    return false;
  }
  const bool Written = V.Archive->Finish(PgnBytes, PgnCrc) || ComplainOfFrame(V);
  V.Archive.reset();
  return Written;
}

// Some of volume Number's games, as they are packed. A failure to open or write is told only
// when the volume is whole (WriteVolume), so that a failed pass reads as far, and says the
// same, as one that writes each volume whole.
void WriteGamesOf(VolumeOutput& V, int Number, std::string_view Games) {
  const bool Begins = V.Begun != Number;
  V.Begun = Number;
  if (!V.Failure.empty()) return;
  if (!V.Open) {
    V.Failure = OpenOutputOrErrorLine(V.Plan, V.Out, V.Temp);
    if (!V.Failure.empty()) return;
    V.Open = true;
  }
  const PassEnd Write =
      Begins ? vorlane::WriteVolume(Games, 0, V.Out) : vorlane::WriteVolumeMore(Games, V.Out);
  if (!Write) V.Failure = PassEndLine(V.Input, OutputShownName(V.Plan), Write);
}

// Volume Number of its input, from 1.
bool WriteVolume(VolumeOutput& V, int Number, const VolumeBytes& Work) {
  if (WritesArchive(V.Options)) return AddArchiveVolume(V, Work);
  if (!V.Options.Split) {
    if (V.Begun == Number) {  // its games were written as they were packed
      if (V.Failure.empty()) return true;
      WriteStandardError(V.Failure);
      return false;
    }
    if (!V.Open && !OpenOutput(V.Plan, V.Out, V.Temp)) return false;
    V.Open = true;
    return WriteVolumeTo(V, V.Plan, Work);
  }
  OutputPlan Plan = V.Plan;
  if (Number > 1) {
    Plan.Name = VolumeFileName(V.Plan.Name, Number);
    Plan.Special = V.Options.Force && IsSpecialFile(Plan.Name);
    if (SameFile(V.Input, Plan.Name)) return ComplainAbout(ShownFileName(V.Input), SameFileMessage);
    if (!MayMakeOutput(Plan)) return false;
  }
  if (!OpenOutput(Plan, V.Out, V.Temp)) return false;
  const bool Written = WriteVolumeTo(V, Plan, Work);
  {
    // In place and held for removal in one step: a run stopped later takes it back.
    const EndingSignalsHeld Held;
    if (!FinishOutput(Plan, V.Out, V.Temp, Written)) return false;
    if (!V.Temp.empty()) {
      V.SplitFiles.push_back(Plan.Name);
      AddProvisionalFile(Plan.Name);
    }
  }
  V.Bytes += uint64_t(V.Out.Offset);
  return true;
}

// Puts the output in place when every volume was written; else removes what was written,
// the volumes already in place included, as they are not the whole input.
bool FinishVolumes(VolumeOutput& V, bool Whole) {
  if (V.Options.Split) {
    if (!Whole)
      for (const std::string& Name : V.SplitFiles) DeleteFile(Name);
    return Whole;
  }
  if (!V.Open) return false;
  const bool Done = FinishOutput(V.Plan, V.Out, V.Temp, Whole);
  V.Bytes = uint64_t(V.Out.Offset);
  return Done;
}

}  // namespace

bool SkipsAsRejects(const CliOptions& Options, const std::string& Input) {
  if (Options.Force || Input == StandardStreamName || !IsRejectsFileName(Input)) return false;
  if (!Options.Quiet) WriteStandardError(FileErrorLine(Input, RejectsInputMessage));
  return true;
}

// The input is packed a volume at a time, in constant memory. An input refused within its
// first volume leaves no output: none is opened for it, or the temporary file is removed.
bool PackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally) {
  const std::string Shown = ShownFileName(Input);
  VolumeOutput V{Options, Input, {}, {}, {}, false, {}, 0, 0, {}, 1, {}};
  // Every file the run may make is checked before anything is written.
  if (!PlanOutput(Options, Input, true, V.Plan)) return false;
  RejectsOutput Rejects(Options, Input, V.Plan);
  if (!Rejects.MayMake()) return false;
  TextFile In;
  if (!OpenInput(Input, In) || !MayPack(Input, In)) return false;
  // A compressed input: the meter counts the compressed bytes taken against the file's size,
  // and the PGN's size, which the workers' count depends on, is not known. The decoder stays
  // where it is when its file is wrapped below.
  const DecodingSource* Decoder = DecoderOf(In);
  // Only the archive carries the PGN's CRC-32: a plain pack reads its input unwrapped.
  const PgnCrcSource* Read = nullptr;
  if (WritesArchive(Options)) {
    auto Crc = std::make_unique<PgnCrcSource>(std::move(In));
    Read = Crc.get();
    OpenSourceReader(In, std::move(Crc));
  }
  const double Start = MonotonicSeconds();
  const int64_t Size = InputSize(Input);
  V.Workers = CliWorkers(Options, Decoder ? -1 : Size);
  ProgressMeter Meter(Shown, Size, ShowsProgress(Options));
  bool RejectFailed = false;  // a game set aside that its file could not take stops the run
  vorlane::PackHooks Hooks;
  Hooks.Progress = [&](uint64_t Bytes, int32_t Games) {
    Meter.Update(Decoder ? Decoder->CompressedBytesTaken() : Bytes, Games);
  };
  StripTrial Trial;
  Hooks.Reject = [&](const vorlane::RejectedGame& Why, std::string_view Text) {
    Meter.Clear();
    if (!Options.Strip) Trial.Try(Text, Tally);
    if (Rejects.Add(Why, Text)) return true;
    RejectFailed = true;
    return false;
  };
  Hooks.RejectPart = [&](const vorlane::RejectedGame& Why, std::string_view Part, bool First,
                         bool Last) {
    if (First) Meter.Clear();
    return Rejects.AddPart(Why, Part, First, Last);
  };
  Hooks.WriteVolume = [&](std::vector<std::string>& Pieces, int32_t Count, int32_t Games,
                          int Number) {
    if (Number == 1 && Count == 0 && Rejects.Count() == 0) {  // the input's end, and no game
      Meter.Clear();
      return RefuseGameless(Input);
    }
    if (WriteVolume(V, Number, VolumeBytes{Pieces, Count, Games})) return true;
    Meter.Clear();
    return false;
  };
  if (TakesGamesAsPacked(V))
    Hooks.WriteGames = [&](std::string_view Games, int Number) {
      WriteGamesOf(V, Number, Games);
      return true;
    };
  const vorlane::PackOptions Packing{V.Workers, CliChunkSize(), Options.Strip, !Options.Canonical};
  const vorlane::PackEnd End = vorlane::Pack(In, Packing, Hooks);
  bool Whole = End.Read && !End.WriteStopped && !RejectFailed;
  if (!End.Read) {
    Meter.Clear();
    const bool Damaged = Decoder && !Decoder->Damage().empty();
    WriteStandardError(Damaged ? FileErrorLine(Shown, Decoder->Damage())
                               : PassEndLine(Input, "", End.Read));
  }
  const int32_t Games = End.Read.Games;
  if (Whole) Tally.PgnBytes = End.Read.BytesRead;
  // The PGN's CRC-32 only when unpacking keeping the layout gives back exactly what was read.
  const bool ComesBack = Read && Whole && Rejects.Count() == 0 && End.LayoutMisses == 0 &&
                         !Options.Strip && !Options.Canonical && !Read->CtrlZ &&
                         Read->Bytes == End.Read.BytesRead;
  const uint32_t PgnCrc = Read ? Read->Crc : 0;
  CloseFile(In);  // Read goes with it
  Meter.Clear();
  Whole = EndArchive(V, Whole, End.Read.BytesRead, ComesBack ? &PgnCrc : nullptr) && Whole;
  if (!V.Open && !Options.Split) {  // nothing was opened: the first volume failed
    Rejects.Finish(false);
    return false;
  }
  {
    // The rejects are put in place first: a packed file without them would have lost games.
    // Until the output is in place too, they are taken back on any failure or signal.
    const EndingSignalsHeld Held;
    Whole = Rejects.Finish(Whole) && Whole;
    const bool Placed = FinishVolumes(V, Whole);
    if (!Placed) Rejects.TakeBack();
    KeepProvisionalFiles();
    if (!Placed) return false;
  }
  if (!Rejects.RemoveOlder()) return false;
  Tally.Rejects = Rejects.Count();
  Tally.RejectsFile = Rejects.Name();
  Tally.LayoutMisses = End.LayoutMisses;
  // Every game is kept, but a user who checks the file with cmp must hear of it.
  if (End.LayoutMisses > 0 && !Options.Quiet)
    WriteStandardError(FileErrorLine(Shown, LayoutMissesMessage()));
  Tally.Games = Games;
  Tally.PackedBytes = V.Bytes;
  Tally.Seconds = MonotonicSeconds() - Start;
  return true;
}
