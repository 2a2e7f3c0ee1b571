#include "menu/screens/file_checks.h"
#include "menu/screens/error_screens.h"
#include "platform/file_system.h"

bool FileCreatable(std::string_view Name, bool& Exists) {
  Exists = false;
  if (FileExists(Name)) {
    Exists = true;
    return true;
  }
  // Exclusive create: a file that the search did not see (hidden, or a race) is never
  // emptied or removed by this test.
  int CloseError = 0;
  if (!CreateNewFile(Name, CloseError)) return false;
  CheckIoAt(CloseError, 204);
  return bool(DeleteFile(Name));
}
