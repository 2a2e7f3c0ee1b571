#include "platform/replacement_file.h"

#include "platform/file_system.h"
#include "platform/process_end.h"

std::string OpenReplacement(TextFile& F, std::string_view Name) {
  std::string Temp;
  const int Fd = CreateTempBeside(Name, Temp);
  if (Fd < 0) return "";
  OpenDescriptor(F, Fd, true);
  if (SetPendingTempFile(Temp)) return Temp;
  F = TextFile{};  // closes it
  DeleteFile(Temp);
  return "";
}

bool FinishReplacement(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole) {
  bool Ok = CloseFile(F) && Whole;  // closed whatever happened, so the name can be removed
  Ok = Ok && RenameFile(Temp, Name);
  if (!Ok) DeleteFile(Temp);
  ClearPendingTempFile(Temp);
  return Ok;
}
