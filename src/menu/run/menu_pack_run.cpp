#include "menu/run/menu_pack_run.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/vorlane.h"
#include "menu/run/pass_end_screens.h"
#include "menu/screens/console_helpers.h"
#include "menu/screens/error_screens.h"
#include "platform/console_window.h"
#include "platform/file_system.h"
#include "platform/replacement_file.h"

namespace {

void ReportMaximumGames() {
  ConsoleEndLine();
  ConsoleEndLine();
  Bell();
  ConsoleWrite(" Maximum games (" + std::to_string(MaxGames) + ") reached");
  ConsoleEndLine();
}

// A dot for every 50 games read.
void ShowProgress(int32_t Games) {
  if (Games % 50 != 0) return;
  ConsoleWriteChar('.');
  ConsoleShowProgress();
}

// Writes the packed file beside Name and renames it over Name once it is complete. False when
// any write, the close or the rename failed; an existing file of that name is then untouched.
bool WritePackedFile(std::string_view Games, int32_t Count, std::string_view Name) {
  TextFile Out;
  std::string Temp;
  if (!OpenReplacement(Out, Name, Temp)) return false;
  const bool Whole = bool(vorlane::WriteVolume(Games, Count, Out));
  return FinishReplacement(Out, Temp, Name, Whole) && Whole;
}

}  // namespace

// The whole input is read before the packed file is opened, so bad data leaves an existing
// packed file as it was.
bool PackRun(vorlane::PackWork& Work, RunRec& Run) {
  const std::string_view Input = Run.PgnInput;
  const std::string_view Output = Run.PackedOutput;
  TextFile In;
  if (!OpenForReading(In, Input)) {
    ConsoleEndLine();
    ConsoleWrite(" Could not find ");
    ConsoleWrite(PrintableText(Input));
    ConsoleEndLine();
    return false;
  }
  // The games are kept in written form, as the file will hold them. Packed games take about a
  // third of their text: room for half is made at once, so that the text is not copied again
  // as it grows; pages never written cost no memory.
  std::string Games;
  const int64_t Size = RegularFileSize(Input);
  constexpr int64_t MostWritten = int64_t(MaxGames) * 2 * (MaxPackedSection + 2);
  if (Size > 0) Games.reserve(size_t(std::min(Size / 2, MostWritten)));
  const PassEnd Read =
      vorlane::ReadPgnVolume(Work, In, vorlane::PgnVolumeHooks{ShowProgress, &Games});
  // A failed look past the last game the run may take reads nothing that would be packed.
  const bool Whole = Read || (Read.Outcome == PassOutcome::ReadFailed && Read.MaxGamesReached);
  if (Read.Outcome == PassOutcome::Refused)
    InputError(RefusalWords(Read), RefusedLineShown(Read), Read.LineNo);
  if (!Whole) FatalIoError(IoLocation(Read.FailedFile));
  if (Read.MaxGamesReached) ReportMaximumGames();
  ConsoleEndLine();
  CloseFile(In);
  if (!WritePackedFile(Games, Read.Games, Output)) {
    ConsoleEndLine();
    ConsoleWrite(" Could not write to ");
    ConsoleWrite(PrintableText(Output));
    ConsoleEndLine();
    return false;
  }
  ConsoleEndLine();
  ConsoleWrite(" RovURU file ");
  ConsoleWrite(PrintableText(Output));
  ConsoleWrite(" written with " + std::to_string(Read.Games) + " games");
  ConsoleEndLine();
  return true;
}
