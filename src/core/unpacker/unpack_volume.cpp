#include "core/unpacker/unpack_volume.h"

#include <cstring>
#include <memory>

#include "core/dictionary/packed_format.h"
#include "platform/large_pages.h"
#include "platform/ordered_pool.h"
#include "platform/text_file.h"

namespace {
constexpr size_t UnpackGrowth = 4;
}  // namespace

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

PassEnd UnpackVolumeInto(UnpackWorkRec& Work, std::string_view Volume, GrownText& Pgn,
                         const UnpackHooks& Hooks, std::vector<size_t>* GameEnds) {
  TextFile In, Out;
  OpenMemoryView(In, Volume);  // the reader never changes the bytes it reads
  // Room for what a volume of typical games unpacks to, so that the text seldom grows; pages
  // never written are never touched.
  if (Pgn.Cap < Volume.size() * UnpackGrowth) {
    Pgn.Cap = LargePagedRoom(Volume.size() * UnpackGrowth);
    Pgn.Bytes = std::make_unique_for_overwrite<char[]>(Pgn.Cap);
    AdviseLargePages(Pgn.Bytes.get(), Pgn.Cap);
  }
  OpenGrowingSink(Out, Pgn);
  UnpackHooks Counted;
  if (GameEnds) {
    GameEnds->clear();
    Counted = Hooks;
    // A growing sink keeps every byte written in its block: Pos is the length so far.
    Counted.GameWritten = [&](int32_t Games) {
      GameEnds->push_back(Out.Pos);
      if (Hooks.GameWritten) Hooks.GameWritten(Games);
    };
  }
  const PassEnd End = UnpackGames(Work, In, Out, GameEnds ? Counted : Hooks);
  CloseFile(Out);
  CloseFile(In);
  return End;
}

VolumeUnpackRec UnpackVolume(UnpackWorkRec& Work, std::string_view Volume,
                             const UnpackHooks& Hooks) {
  VolumeUnpackRec Rec;
  GrownText Pgn;
  Rec.End = UnpackVolumeInto(Work, Volume, Pgn, Hooks);
  Rec.Pgn = Pgn.View();
  return Rec;
}

std::vector<VolumeUnpackRec> UnpackVolumes(const std::vector<std::string_view>& Volumes, int Workers,
                                           const UnpackHooks& Hooks) {
  constexpr size_t VolumesPerWorker = 3;
  const size_t InFlight = VolumesPerWorker * size_t(Workers);
  std::vector<UnpackWorkRec> Works(static_cast<size_t>(Workers));
  OrderedPool<std::string_view, VolumeUnpackRec> Pool(
      Workers, InFlight,
      [&](std::string_view& V, int W) { return UnpackVolume(Works[size_t(W)], V, Hooks); });
  std::vector<VolumeUnpackRec> Out;
  size_t Given = 0;
  while (Out.size() < Volumes.size()) {
    while (Given < Volumes.size() && Pool.Pending() < InFlight) Pool.Submit(Volumes[Given++]);
    Out.push_back(Pool.Take());
    if (!Out.back().End) break;
  }
  return Out;
}
