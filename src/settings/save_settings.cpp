#include <cstring>

#include "platform/text_file.h"
#include "settings/settings_file.h"

void SaveSettings(const RunRec& Run) {
  unsigned char Image[RunRecSize];
  std::memcpy(Image, &Run, RunRecSize);
  const char* Line = EncodeIniLine(Image, RunRecSize);
  if (!Line) return;  // no free marker value: the old file stays as it is

  TextFile F;
  if (OpenForWriting(F, IniFileName)) {
    WriteBytes(F, Line, std::strlen(Line));
    WriteLineEnd(F);
    CloseFile(F);
  }
  IoResult();  // the settings file's failures are not reported
}
