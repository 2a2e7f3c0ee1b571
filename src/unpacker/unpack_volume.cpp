#include "unpacker/unpack_volume.h"

#include <cstring>
#include <memory>

#include "dictionary/packed_format.h"
#include "platform/text_file.h"

bool FindVolumeEnd(std::string_view Data, VolumeCutRec& Cut) {
  const std::string_view Version(VersionTag, VersionTagLen);
  while (Cut.Pos < Data.size()) {
    const size_t Cr = Data.find('\r', Cut.Pos);
    if (Cr == std::string_view::npos || Cr + 1 >= Data.size()) return false;
    if (Cut.TagPlace && Cut.Pos > 0 && Data.substr(Cut.Pos, Cr - Cut.Pos) == Version) return true;
    Cut.Pos = Cr + 2;  // the byte after a CR is the LF of the line end
    Cut.TagPlace = !Cut.TagPlace;
  }
  return false;
}

VolumeUnpackRec UnpackVolume(WorkRec& Work, std::string_view Volume, const UnpackHooks& Hooks) {
  Work.LineNo = 0;
  Work.GameCount = 0;
  auto Data = std::make_unique_for_overwrite<char[]>(Volume.size());
  if (!Volume.empty()) std::memcpy(Data.get(), Volume.data(), Volume.size());
  TextFile In, Out;
  OpenMemoryReader(In, std::move(Data), Volume.size());
  VolumeUnpackRec Rec;
  OpenMemorySink(Out, Rec.Pgn);
  Rec.End = UnpackGames(Work, In, Out, Hooks);
  CloseFile(Out);
  CloseFile(In);
  for (int G = 0; G < MaxGames; ++G) Work.GameList[G].reset();
  Work.GameCount = 0;
  return Rec;
}
