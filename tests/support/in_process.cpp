#include "support/in_process.h"

#include "platform/console_window.h"
#include "platform/dialog_window.h"
#include "platform/process_end.h"

namespace {
void ThrowEnd(int Code) { throw ProgramEnded{Code}; }
}  // namespace

InProcessRun RunInProcess(const std::string& Input, const std::function<void()>& Body) {
  InProcessRun Run;
  UseMemoryConsole(Input, &Run.Out);
  UseMemoryDialogOutput(&Run.Dialog);
  InstallEndHook(&ThrowEnd);
  try {
    Body();
  } catch (const ProgramEnded& E) {
    Run.Ended = true;
    Run.ExitCode = E.Code;
  }
  InstallEndHook(nullptr);
  UseMemoryConsole("", nullptr);
  UseMemoryDialogOutput(nullptr);
  return Run;
}
