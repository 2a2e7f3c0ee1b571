#include <memory>

#include "cli/cli_messages.h"
#include "cli/file_operations.h"
#include "cli/file_streams.h"
#include "cli/output_target.h"
#include "cli/progress_meter.h"
#include "codec/work_rec.h"
#include "packer/pack_pass.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"

bool ShowsProgress(const CliOptions& Options) {
  return !Options.Quiet && StandardErrorIsTerminal();
}

// The whole input is read before the output is opened, so a refused input writes nothing.
bool PackFile(const CliOptions& Options, const std::string& Input, FileTally& Tally) {
  const std::string Shown = ShownFileName(Input);
  OutputPlan Plan;
  if (!PlanOutput(Options, Input, true, Plan)) return false;
  TextFile In;
  if (!OpenInput(Input, In)) return false;
  const double Start = MonotonicSeconds();
  const auto Work = std::make_unique<WorkRec>();
  InitWorkRec(*Work);
  PassEnd Read;
  {
    const bool FromStdin = Input == StandardStreamName;
    ProgressMeter Meter(Shown, FromStdin ? -1 : RegularFileSize(Input), ShowsProgress(Options));
    PackHooks Hooks;
    Hooks.GameRead = [&](int32_t Games) { Meter.Update(uint64_t(In.Offset), Games); };
    Read = ReadPgnGames(*Work, In, Hooks);
    CloseFile(In);
    IoResult();
  }
  if (!Read) {
    WriteStandardError(PassEndLine(Input, "", Read));
    return false;
  }
  if (Read.MaxGamesReached && Read.MoreInput) {
    WriteStandardError(FileErrorLine(Shown, TooManyGamesMessage()));
    return false;
  }
  TextFile Out;
  std::string Temp;
  if (!OpenOutput(Plan, Out, Temp)) return false;
  const PassEnd Write = WritePackedGames(*Work, Out);
  if (!Write) WriteStandardError(PassEndLine(Input, OutputShownName(Plan), Write));
  if (!FinishOutput(Plan, Out, Temp, bool(Write))) return false;
  Tally.Games = Read.Games;
  Tally.PgnBytes = Read.BytesRead;
  Tally.PackedBytes = uint64_t(Out.Offset);
  Tally.Seconds = MonotonicSeconds() - Start;
  return true;
}
