#include "platform/replacement_file.h"

#include "platform/file_system.h"
#include "platform/process_end.h"

std::string OpenReplacement(TextFile& F, std::string_view Name) {
  const EndingSignalsHeld Held;  // the file is never there without its name held
  std::string Temp;
  const int Fd = CreateTempBeside(Name, Temp);
  if (Fd < 0) return "";
  OpenDescriptor(F, Fd, true);
  if (SetPendingTempFile(Temp)) return Temp;
  F = TextFile{};  // closes it
  DeleteFile(Temp);
  return "";
}

namespace {
bool Finish(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole,
            bool Replace) {
  bool Ok = CloseFile(F) && Whole;  // closed whatever happened, so the name can be removed
  const EndingSignalsHeld Held;
  Ok = Ok && (Replace ? RenameFile(Temp, Name) : RenameIfFree(Temp, Name));
  if (!Ok) DeleteFile(Temp);
  ClearPendingTempFile(Temp);
  return Ok;
}
}  // namespace

bool FinishReplacement(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole) {
  return Finish(F, Temp, Name, Whole, true);
}

bool FinishNewFile(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole) {
  return Finish(F, Temp, Name, Whole, false);
}
