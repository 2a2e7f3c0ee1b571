#include "platform/replacement_file.h"

#include "platform/file_system.h"
#include "platform/process_end.h"

std::string OpenReplacement(TextFile& F, std::string_view Name) {
  const std::string Temp = TempNameBeside(Name);
  if (Temp.empty()) return Temp;
  if (!SetPendingTempFile(Temp)) {
    DeleteFile(Temp);
    return "";
  }
  if (OpenForWriting(F, Temp)) return Temp;
  DeleteFile(Temp);
  ClearPendingTempFile(Temp);
  return "";
}

bool FinishReplacement(TextFile& F, const std::string& Temp, std::string_view Name, bool Whole) {
  bool Ok = CloseFile(F) && Whole;  // closed whatever happened, so the name can be removed
  Ok = Ok && RenameFile(Temp, Name);
  if (!Ok) DeleteFile(Temp);
  ClearPendingTempFile(Temp);
  return Ok;
}
