#include "support/test_archive.h"

#include <zstd.h>

#include <memory>

#include "core/codec/unpack_work_rec.h"
#include "core/unpacker/unpack_volume.h"

std::vector<std::string_view> PlainVolumes(std::string_view Packed) {
  std::vector<std::string_view> Volumes;
  while (!Packed.empty()) {
    VolumeCutRec Cut;
    const size_t Len = FindVolumeEnd(Packed, Cut) ? Cut.Pos : Packed.size();
    Volumes.push_back(Packed.substr(0, Len));
    Packed.remove_prefix(Len);
  }
  return Volumes;
}

std::string TestArchive(std::string_view Packed, std::string_view Pgn, bool WithPgnCrc,
                        ArchiveIndex* IndexOut) {
  ArchiveIndex Index;
  Index.PgnBytes = Pgn.size();
  Index.HasPgnCrc = WithPgnCrc;
  Index.PgnCrc = WithPgnCrc ? Crc32(Pgn) : 0;
  std::string Out = OpeningFrame();
  const auto Work = std::make_unique<UnpackWorkRec>();
  ZSTD_CCtx* C = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(C, ZSTD_c_checksumFlag, 1);
  ZSTD_CCtx_setParameter(C, ZSTD_c_contentSizeFlag, 1);
  for (const std::string_view V : PlainVolumes(Packed)) {
    std::string Frame(ZSTD_compressBound(V.size()), '\0');
    Frame.resize(ZSTD_compress2(C, Frame.data(), Frame.size(), V.data(), V.size()));
    const VolumeUnpackRec Games = UnpackVolume(*Work, V, UnpackHooks{});
    Index.Volumes.push_back({uint32_t(Frame.size()), uint32_t(V.size()), uint32_t(Games.End.Games),
                             Crc32(Frame)});
    Out += Frame;
  }
  ZSTD_freeCCtx(C);
  Out += IndexFrames(Index);
  if (IndexOut) *IndexOut = Index;
  return Out;
}
