#include <string>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_streams.h"
#include "cli/output_name.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "cli/rejects_output.h"
#include "codec/work_rec.h"
#include "packer/pack_pass.h"
#include "packer/pack_stream.h"
#include "platform/clock.h"
#include "platform/file_system.h"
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
};

// A volume of Count games, Pieces their written form one after the other.
struct VolumeBytes {
  const std::vector<std::string>& Pieces;
  int32_t Count = 0;
};

bool WriteVolumeTo(VolumeOutput& V, const OutputPlan& Plan, const VolumeBytes& Work) {
  const PassEnd Write = WritePackedVolume(Work.Pieces, Work.Count, V.Out);
  if (!Write) WriteStandardError(PassEndLine(V.Input, OutputShownName(Plan), Write));
  return bool(Write);
}

bool ComplainAbout(std::string_view Name, std::string_view Message) {
  WriteStandardError(FileErrorLine(Name, Message));
  return false;
}

// Volume Number of its input, from 1.
bool WriteVolume(VolumeOutput& V, int Number, const VolumeBytes& Work) {
  if (!V.Options.Split) {
    if (!V.Open && !OpenOutput(V.Plan, V.Out, V.Temp)) return false;
    V.Open = true;
    return WriteVolumeTo(V, V.Plan, Work);
  }
  OutputPlan Plan;
  Plan.Name = Number == 1 ? V.Plan.Name : VolumeFileName(V.Plan.Name, Number);
  if (Number > 1) {
    if (SameFile(V.Input, Plan.Name)) return ComplainAbout(ShownFileName(V.Input), SameFileMessage);
    if (!V.Options.Force && PathPresent(Plan.Name))
      return ComplainAbout(Plan.Name, OutputExistsMessage);
  }
  if (!OpenOutput(Plan, V.Out, V.Temp)) return false;
  const bool Written = WriteVolumeTo(V, Plan, Work);
  if (!FinishOutput(Plan, V.Out, V.Temp, Written)) return false;
  V.Bytes += uint64_t(V.Out.Offset);
  V.SplitFiles.push_back(Plan.Name);
  return true;
}

// Puts the output in place when every volume was written; else removes what was written,
// the volumes already in place included, as they are not the whole input.
bool FinishVolumes(VolumeOutput& V, bool Whole) {
  if (V.Options.Split) {
    if (!Whole)
      for (const std::string& Name : V.SplitFiles) DeleteFile(Name);
    IoResult();
    return Whole;
  }
  if (!V.Open) return false;
  const bool Done = FinishOutput(V.Plan, V.Out, V.Temp, Whole);
  V.Bytes = uint64_t(V.Out.Offset);
  return Done;
}

}  // namespace

// The input is packed a volume at a time, in constant memory. The first volume is read
// before the output is opened, so an input refused within its first volume writes nothing.
bool PackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally) {
  const std::string Shown = ShownFileName(Input);
  VolumeOutput V{Options, Input, {}, {}, {}, false, {}, 0};
  if (!PlanOutput(Options, Input, true, V.Plan)) return false;
  TextFile In;
  if (!OpenInput(Input, In)) return false;
  const double Start = MonotonicSeconds();
  const int64_t Size = InputSize(Input);
  ProgressMeter Meter(Shown, Size, ShowsProgress(Options));
  RejectsOutput Rejects(Options, Input);
  PackStreamHooks Hooks;
  Hooks.Progress = [&](uint64_t Bytes, int32_t Games) { Meter.Update(Bytes, Games); };
  Hooks.Reject = [&](const GameRejectRec& Why, std::string_view Text) {
    Meter.Clear();
    return Rejects.Add(Why, Text);
  };
  Hooks.WriteVolume = [&](const std::vector<std::string>& Pieces, int32_t Count, int Number) {
    if (WriteVolume(V, Number, VolumeBytes{Pieces, Count})) return true;
    Meter.Clear();
    return false;
  };
  const PackStreamEnd End =
      PackStream(In, CliWorkers(Options, Size), CliChunkSize(), Hooks, Options.Strip);
  bool Whole = End.Read && !End.WriteStopped;
  if (!End.Read) {
    Meter.Clear();
    WriteStandardError(PassEndLine(Input, "", End.Read));
  }
  const int32_t Games = End.Read.Games;
  if (Whole) Tally.PgnBytes = End.Read.BytesRead;
  CloseFile(In);
  IoResult();
  Meter.Clear();
  if (!V.Open && !Options.Split) {  // nothing was opened: the first volume failed
    Rejects.Finish(false);
    return false;
  }
  // The rejects are put in place first: a packed file without them would have lost games.
  Whole = Rejects.Finish(Whole) && Whole;
  if (!FinishVolumes(V, Whole)) return false;
  Tally.Rejects = Rejects.Count();
  Tally.Games = Games;
  Tally.PackedBytes = V.Bytes;
  Tally.Seconds = MonotonicSeconds() - Start;
  return true;
}
