#include "menu/run/menu_unpack_run.h"

#include <string>

#include "core/vorlane.h"
#include "menu/run/pass_end_screens.h"
#include "menu/screens/console_helpers.h"
#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/replacement_file.h"

namespace {

bool AskOtherVersion() {
  Bell();
  ConsoleEndLine();
  ConsoleWrite(" Source file version does not match. Corruption of output likely");
  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" Continue? y/n > ");
  return AnswerYes();
}

void DrawDot(int32_t Games) {
  if (Games % 50 != 0) return;
  ConsoleWrite(".");
  ConsoleShowProgress();
}

// The screen of an ending other than Done.
[[noreturn]] void EndOn(const PassEnd& End) {
  if (End.Outcome == PassOutcome::NotPacked) EndProgram();  // the user declined
  if (End.Outcome == PassOutcome::Damaged) FatalError(DamageText(End.Damage));
  FatalIoError(IoLocation(End.FailedFile));
}

}  // namespace

// A damaged packed file still gives the whole games before the damage: they are put in
// place, and then the run ends on the damage. A file that is no packed file at all, or an
// output that could not be written, leaves an existing output as it was.
void UnpackRun(vorlane::UnpackWork& Work, RunRec& Run) {
  TextFile In;
  if (!OpenForReading(In, Run.PackedInput.View())) FatalIoError(OpenPackedInputLocation);
  // An archive, or zstd frames of a packed file, is read as the packed file it holds; its
  // damage ends the pass as a failed read does.
  vorlane::ReadAsPlainPacked(In);
  const vorlane::PackedFileHooks Hooks{DrawDot, AskOtherVersion};
  const std::string_view Output = Run.PgnOutput.View();
  TextFile Out;
  std::string Temp;
  if (!OpenReplacement(Out, Output, Temp)) {
    // The input is read and its first line judged before the output is missed, as the
    // output is needed only once there are games to write.
    OpenCountingSink(Out);
    const PassEnd Checked = vorlane::UnpackPackedFile(Work, In, Out, vorlane::PackedFileHooks{{}, AskOtherVersion});
    CloseFile(In);
    if (Checked.Outcome == PassOutcome::NotPacked || (!Checked && Checked.WholeBytes == 0))
      EndOn(Checked);
    FatalIoError(IoLocation(PassFile::PgnOutput));
  }
  const PassEnd End = vorlane::UnpackPackedFile(Work, In, Out, Hooks);
  CloseFile(In);
  const bool Keep = End || ((End.Outcome == PassOutcome::Damaged ||
                             End.Outcome == PassOutcome::ReadFailed) &&
                            End.WholeBytes > 0);
  if (!FinishReplacement(Out, Temp, Output, Keep) && Keep)
    FatalIoError(IoLocation(PassFile::PgnOutput));
  if (!End) EndOn(End);

  ConsoleEndLine();
  ConsoleEndLine();
  ConsoleWrite(" File " + PrintableText(Run.PgnOutput) + " created with " +
               std::to_string(End.Games) + " games");
  ConsoleEndLine();
}
