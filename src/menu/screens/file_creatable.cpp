#include "menu/screens/file_checks.h"
#include "menu/screens/error_screens.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

bool FileCreatable(std::string_view Name, bool& Exists) {
  Exists = false;
  if (FileExists(Name)) {
    Exists = true;
    return true;
  }
  // Exclusive create: a file that the search did not see (hidden, or a race) is never
  // emptied or removed by this test.
  bool CloseFailed = false;
  if (!CreateNewFile(Name, CloseFailed)) {
    IoResult();
    return false;
  }
  if (CloseFailed) CheckIoAt(204);
  IoResult();
  const bool Removed = DeleteFile(Name);
  IoResult();
  return Removed;
}
