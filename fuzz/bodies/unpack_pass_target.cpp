#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "packed_file_check.h"
#include "pass_runs.h"
#include "core/archive/archive_source.h"
#include "core/codec/unpack_work_rec.h"
#include "platform/text_file.h"
#include "core/unpacker/unpack_pass.h"

namespace {
// The pass itself, into a counting sink, with the same answer to the version question: it
// ends as the menu's run did, and its output is exactly its whole games.
void CheckPassOverSink(std::string_view Input, bool MenuCreated, const std::string* MenuPgn) {
  const bool Accept = Input.size() % 2 == 0;
  WriteScratchFile("pass.vrz", Input);
  UnpackWorkRec Work;
  TextFile In, Out;
  if (!OpenForReading(In, InScratch("pass.vrz"))) PropertyFailed("the input does not open for the pass");
  // As the menu's run reads it: an archive, or zstd frames, as the packed file they hold.
  ReadThroughArchive(In);
  OpenCountingSink(Out);
  UnpackHooks Hooks;
  Hooks.AcceptOtherVersion = [Accept] { return Accept; };
  const PassEnd End = UnpackGames(Work, In, Out, Hooks);
  CloseFile(In);
  if (bool(End) != MenuCreated) PropertyFailed("the pass and the menu's run end differently");
  if (End.Outcome == PassOutcome::NotPacked || End.Outcome == PassOutcome::WriteFailed) {
    if (Out.Offset != 0) PropertyFailed("a pass that kept nothing wrote");
    return;
  }
  if (uint64_t(Out.Offset) != End.WholeBytes) PropertyFailed("the pass wrote more than its whole games");
  if (MenuPgn && MenuPgn->size() != End.WholeBytes) PropertyFailed("the pass wrote another size than the menu");
}
// Whether a line after the first (the version line, or the line the version question
// dropped) holds a NUL or an LF, lines cut as the loader cuts them: at each CR, the byte
// after it skipped. No packed line holds either, so a pass over such input never finishes.
bool HoldsForeignByte(std::string_view Input) {
  size_t Pos = 0;
  for (bool First = true;; First = false) {
    const size_t Cr = Input.find('\r', Pos);
    const std::string_view Line = Input.substr(Pos, Cr == std::string_view::npos ? Cr : Cr - Pos);
    if (!First && Line.find_first_of(std::string_view("\0\n", 2)) != std::string_view::npos)
      return true;
    if (Cr == std::string_view::npos || Cr + 2 > Input.size()) return false;
    Pos = Cr + 2;
  }
}
}  // namespace

void FuzzUnpackPass(std::string_view Input) {
  EnterScratchFolder();
  WriteScratchFile("in.vrz", Input);
  // Yes to the version question (no for inputs of odd length, which ends the program), then
  // Enter alone on a terminating-error screen; a fatal error without the question takes the
  // answer as typed text and opens the error window. No more is ever asked.
  const PassRun Pass = RunUnpackPass("in.vrz", "out.pgn", Input.size() % 2 ? "n\n\n" : "y\n\n");
  if (Pass.End.Ended) {
    CheckPassOverSink(Input, false, nullptr);
    if (Pass.End.ExitCode != 0 && Pass.End.ExitCode != 999) {
      PropertyFailed("the unpack pass ended with " + std::to_string(Pass.End.ExitCode));
    }
    return;
  }
  if (ReportedGames(Pass.Screen, " created with ", " games") < 0) PropertyFailed("the unpack pass reported no game count");
  if (HoldsForeignByte(Input)) PropertyFailed("a line holding a NUL or an LF was taken as text");
  std::string Pgn;
  if (!ReadScratchFile("out.pgn", Pgn) || Pgn.compare(0, 2, "\r\n") != 0) {
    PropertyFailed("the PGN output does not begin with its empty line");
  }
  CheckPassOverSink(Input, true, &Pgn);
}
