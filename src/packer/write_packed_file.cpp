#include "packer/write_packed_file.h"

#include <cstring>
#include <string>

#include "dictionary/packed_format.h"
#include "platform/file_system.h"
#include "platform/process_end.h"

namespace {

bool WritePackedText(TextFile& F, const char* Text) {
  return (!Text || WriteBytes(F, Text, std::strlen(Text))) && WriteLineEnd(F);
}

bool WriteGames(WorkRec& Work) {
  TextFile& F = Work.OutFile;
  bool Ok = WriteBytes(F, VersionTag, VersionTagLen) && WriteLineEnd(F);
  for (int G = 1; Ok && G <= Work.GameCount; ++G) {
    const GameRec& Rec = Game(Work, G);
    Ok = WritePackedText(F, Rec.TagLine.get()) && WritePackedText(F, Rec.MoveLine.get());
  }
  return Ok;
}

}  // namespace

bool WritePackedFile(WorkRec& Work, std::string_view Name) {
  const std::string Temp = TempNameBeside(Name);
  SetPendingTempFile(Temp);
  bool Ok = !Temp.empty() && OpenForWriting(Work.OutFile, Temp);
  if (Ok) {
    Ok = WriteGames(Work);
    Ok = CloseFile(Work.OutFile) && Ok;  // closed whatever happened, so the name can be removed
  }
  Ok = Ok && RenameFile(Temp, Name);
  if (!Ok && !Temp.empty()) DeleteFile(Temp);
  IoResult();  // each step's result was taken above; nothing is left to report
  ClearPendingTempFile();
  return Ok;
}
