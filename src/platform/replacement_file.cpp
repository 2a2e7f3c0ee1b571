#include "platform/replacement_file.h"

#include "platform/file_system.h"
#include "platform/process_end.h"

FileResult OpenReplacement(TextFile& F, std::string_view Name, std::string& Temp) {
  const EndingSignalsHeld Held;  // the file is never there without its name held
  const int Fd = CreateTempBeside(Name, Temp);
  if (Fd < 0) return FileResult{-Fd};
  OpenDescriptor(F, Fd, true);
  if (SetPendingTempFile(Temp)) return {};
  F = TextFile{};  // closes it
  DeleteFile(Temp);
  Temp.clear();
  return FileResult{ENOMEM};
}

namespace {
FileResult Finish(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole,
                  bool Replace) {
  FileResult Done = CloseFile(F);  // closed whatever happened, so the name can be removed
  const EndingSignalsHeld Held;
  if (Done && Whole) Done = Replace ? RenameFile(Temp, Name) : RenameIfFree(Temp, Name);
  if (!Done || !Whole) DeleteFile(Temp);
  ClearPendingTempFile(Temp);
  return Done;
}
}  // namespace

FileResult FinishReplacement(TextFile& F, const std::string& Temp, std::string_view Name,
                             bool Whole) {
  return Finish(F, Temp, Name, Whole, true);
}

FileResult FinishNewFile(TextFile& F, const std::string& Temp, std::string_view Name,
                         bool Whole) {
  return Finish(F, Temp, Name, Whole, false);
}
