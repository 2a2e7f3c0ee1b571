// The archive's readers over arbitrary bytes: the tail locator, and the forward reader with
// each volume's unpack.
#include <zstd.h>

#include <memory>
#include <string>

#include "core/archive/archive_locator.h"
#include "core/archive/archive_source.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "platform/text_file.h"
#include "core/codec/unpack_work_rec.h"
#include "core/unpacker/unpack_archive.h"
#include "core/unpacker/unpack_volume.h"

namespace {

ReadAtFn Reader(std::string_view File) {
  return [File](uint64_t Offset, size_t Length, std::string& Out) {
    // The locator asks only for bytes it knows the file holds.
    if (Offset > File.size() || Length > File.size() - Offset)
      PropertyFailed("a read past the file's end");
    Out.assign(File.substr(size_t(Offset), Length));
    return FileResult{};
  };
}

struct ForwardRec {
  ArchiveUnpackEnd A;
  std::string Pgn;
};

ForwardRec Forward(std::string_view Input, int Workers, bool KeepLayout) {
  TextFile In, Out;
  ForwardRec R;
  OpenMemoryView(In, Input);
  OpenMemorySink(Out, R.Pgn);
  ArchiveUnpackHooks H;
  H.KeepLayout = KeepLayout;
  R.A = UnpackArchive(In, Out, Workers, H);
  CloseFile(Out);
  CloseFile(In);
  return R;
}

// An archive of the packed file Packed, each volume in a frame of its own, as the writer makes
// it: so that arbitrary packed bytes reach the volumes' unpack through whole frames.
std::string ArchiveOf(std::string_view Packed) {
  ArchiveIndex Index;
  std::string Out = OpeningFrame();
  const auto Work = std::make_unique<UnpackWorkRec>();
  ZSTD_CCtx* C = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(C, ZSTD_c_checksumFlag, 1);
  ZSTD_CCtx_setParameter(C, ZSTD_c_contentSizeFlag, 1);
  while (!Packed.empty()) {
    VolumeCutRec Cut;
    const std::string_view V = Packed.substr(0, FindVolumeEnd(Packed, Cut) ? Cut.Pos : Packed.size());
    Packed.remove_prefix(V.size());
    std::string Frame(ZSTD_compressBound(V.size()), '\0');
    Frame.resize(ZSTD_compress2(C, Frame.data(), Frame.size(), V.data(), V.size()));
    const VolumeUnpackRec Games = UnpackVolume(*Work, V, UnpackHooks{});
    Index.Volumes.push_back(
        {uint32_t(Frame.size()), uint32_t(V.size()), uint32_t(Games.End.Games), Crc32(Frame)});
    Out += Frame;
  }
  ZSTD_freeCCtx(C);
  return Out + IndexFrames(Index);
}

ForwardRec RangeOf(std::string_view Archive, uint64_t First, uint64_t Last, bool RandomAccess) {
  ForwardRec R;
  TextFile Out;
  OpenMemorySink(Out, R.Pgn);
  ArchiveUnpackHooks H;
  H.KeepLayout = First % 2 == 1;
  H.FirstGame = First;
  H.LastGame = Last;
  if (RandomAccess) {
    ArchiveMap Map;
    if (LocateArchive(Archive.size(), Reader(Archive), Map) != LocateStatus::Ok)
      PropertyFailed("an archive made whole is not found from its tail");
    R.A = UnpackArchiveRange(Map, Reader(Archive), Out, H);
  } else {
    TextFile In;
    OpenMemoryView(In, Archive);
    R.A = UnpackArchive(In, Out, 2, H);
    CloseFile(In);
  }
  CloseFile(Out);
  return R;
}

}  // namespace

void FuzzArchiveIndex(std::string_view Input) {
  ArchiveMap Map;
  if (LocateArchive(Input.size(), Reader(Input), Map) != LocateStatus::Ok) return;
  // The parts found fill the file exactly, their volumes in order inside them.
  uint64_t End = 0, Games = 0;
  for (const LocatedVolume& V : Map.Volumes) {
    if (V.Offset < End || V.Offset + V.Entry.FrameBytes > Input.size())
      PropertyFailed("a volume outside its place");
    if (V.FirstGame != Games + 1) PropertyFailed("a volume's first game is not the next");
    End = V.Offset + V.Entry.FrameBytes;
    Games += V.Entry.Games;
  }
  uint64_t Whole = 0;
  for (const ArchiveIndex& P : Map.Parts) Whole += PartBytes(P);
  if (Whole != Input.size() || Games != Map.Games) PropertyFailed("the parts do not fill the file");
}

void FuzzArchiveRead(std::string_view Input) {
  // A packed file is made into an archive first: its volumes' unpack, and ranges of its games
  // read from the tail and forward, which must give the same.
  if (Input.starts_with("@")) {
    const std::string Archive = ArchiveOf(Input);
    const ForwardRec Whole = Forward(Archive, 2, true);
    if (!Whole.A.End || Whole.A.Games == 0) return;
    const uint64_t First = 1 + Input.size() % Whole.A.Games;
    const uint64_t Last = First + (Input.size() / 7) % (Whole.A.Games - First + 1);
    const ForwardRec Seek = RangeOf(Archive, First, Last, true);
    const ForwardRec Read = RangeOf(Archive, First, Last, false);
    if (!Seek.A.End || !Read.A.End || Seek.Pgn != Read.Pgn)
      PropertyFailed("a range read from the tail is not the range read forward");
    return;
  }
  const bool Keep = Input.size() % 2 == 0;
  const ForwardRec One = Forward(Input, 1, Keep);
  const ForwardRec Three = Forward(Input, 3, Keep);
  if (One.A.End.Outcome != Three.A.End.Outcome || One.A.Fault != Three.A.Fault ||
      One.A.FaultVolume != Three.A.FaultVolume || One.Pgn != Three.Pgn)
    PropertyFailed("three workers end otherwise than one");
  // The decoding source takes what the whole read takes.
  TextFile In, Plain;
  OpenMemoryView(In, Input);
  OpenSourceReader(Plain, std::make_unique<ArchiveSource>(std::move(In)));
  char Buf[4096];
  while (ReadBlock(Plain, Buf, sizeof Buf) == sizeof Buf) {
  }
  const int SourceError = Plain.Error;
  CloseFile(Plain);
  if (!One.A.End) return;
  if (SourceError != 0) PropertyFailed("the source refuses an archive the unpack takes");
  // An archive read whole is found from its tail too, with the same games.
  ArchiveMap Map;
  if (LocateArchive(Input.size(), Reader(Input), Map) != LocateStatus::Ok ||
      Map.Games != One.A.Games)
    PropertyFailed("an archive read whole is not found from its tail");
}
