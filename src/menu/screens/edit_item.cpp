/*
 * Carries out one menu answer: an item number and an optional value are split off and checked,
 * then the item's editor is called and its result stored in the run record. The mode decides which
 * file fields items 3 and 4 reach, so changing item 1 also changes what they edit.
 */
#include "menu/screens/file_checks.h"
#include "menu/screens/item_editors.h"
#include "menu/screens/overtype_edit.h"
#include "platform/console_window.h"
#include "core/vorlane.h"

namespace {
// What items 3 and 4 edit in the current mode.
struct FileItem {
  // Points into the caller's RunRec, so storing through it changes the run itself.
  ShortStr<63>* Field;
  std::string_view Title;
  std::string_view Extensions;  // input names only
  std::string_view Default;
};

FileItem InputItem(RunRec& Run) {
  if (Run.Mode == ModePack)
    return {&Run.PgnInput, "PGN games input file", "pgntxtgamdoc", DefaultPgnInput};
  return {&Run.PackedInput, "Packed VRZ input archive", "vrztxt", DefaultPackedName};
}

FileItem OutputItem(RunRec& Run) {
  if (Run.Mode == ModePack) return {&Run.PackedOutput, "Packed output file", "", DefaultPackedName};
  return {&Run.PgnOutput, "Decompressed PGN games output", "", DefaultPgnOutput};
}

void InvalidEntry() {
  ConsoleEndLine();
  ConsoleWrite(" invalid entry");
  ConsoleEndLine();
}
}  // namespace

void EditItem(std::string_view Answer, RunRec& Run) {
  const int16_t Words = WordCount(Answer);
  // A value is a single word here, so a file name with a blank in it is refused as a third word.
  if (Words != 1 && Words != 2) return InvalidEntry();
  const ShortStr<255> Number = GetWord(Answer, 1);
  const ShortStr<255> Value = Words == 2 ? GetWord(Answer, 2) : ShortStr<255>();
  if (!IsAllDigits(Number)) return InvalidEntry();
  if (HoldsEscape(Value)) return InvalidEntry();  // cursor keys typed behind the item number
  const int32_t Item = StrToLong(Number);  // leading zeros allowed: 03 is item 3

  switch (Item) {
    case 1:
      Run.Mode = AskMode(Run.Mode, Value);
      break;
    case 2:
      Run.ClearIni = AskClearIni(Run.ClearIni, Value);
      break;
    case 3: {
      const FileItem F = InputItem(Run);
      // In pack mode "3 games" tries games.pgn, games.txt, games.gam and games.doc, and the editor
      // opens with the first that can be read, or with plain games.
      ShortStr<63> Name = Value.Empty() ? *F.Field : DefaultExtension(Value, F.Extensions);
      EditInputFile(F.Title, Name);
      if (Name == "*") Name = F.Default;
      *F.Field = Name;
      break;
    }
    case 4: {
      const FileItem F = OutputItem(Run);
      // No extension is tried for an output, as that search only finds files that already open.
      ShortStr<63> Name = Value.Empty() ? *F.Field : ShortStr<63>(Value);
      EditOutputFile(F.Title, Name);
      if (Name == "*") Name = F.Default;
      *F.Field = Name;
      break;
    }
    default:
      InvalidEntry();
  }
}
