#include "menu/screens/file_checks.h"
#include "menu/screens/error_screens.h"
#include "platform/text_file.h"
#include "core/vorlane.h"

ShortStr<63> DefaultExtension(std::string_view Name, std::string_view List) {
  if (List.size() % 3 != 0) FatalError("Logic MiscUnit 397");
  // A dot anywhere, even in a directory part, means the user gave the extension.
  if (Name.find('.') != std::string_view::npos || List.empty()) return Name;
  for (size_t At = 0; At < List.size(); At += 3) {
    ShortStr<63> Candidate(Name);
    AppendStr(Candidate, ".");
    AppendStr(Candidate, List.substr(At, 3));
    TextFile F;
    const bool Opens = bool(OpenForReading(F, Candidate));
    if (Opens) CloseFile(F);
    if (Opens) return Candidate;
  }
  return Name;
}
