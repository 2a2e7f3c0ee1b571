#include "packer/write_packed_file.h"

#include <cstring>
#include <string>

#include "dictionary/packed_format.h"
#include "platform/replacement_file.h"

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
  const std::string Temp = OpenReplacement(Work.OutFile, Name);
  const bool Ok = !Temp.empty() && FinishReplacement(Work.OutFile, Temp, Name, WriteGames(Work));
  IoResult();  // each step's result was taken above; nothing is left to report
  return Ok;
}
