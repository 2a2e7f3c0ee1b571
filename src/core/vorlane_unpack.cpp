// The public unpack: the kind of a packed input told by its first bytes, its index read from
// the tail, and the pass each kind takes, as the command line runs them.
#include <cerrno>
#include <cstring>

#include "core/archive/archive_locator.h"
#include "core/archive/archive_source.h"
#include "core/unpacker/unpack_archive.h"
#include "core/unpacker/unpack_stream.h"
#include "core/vorlane.h"
#include "platform/read_at.h"

namespace vorlane {

namespace {

// Tells a packed input's kind from its first bytes, runs the pass for that kind and turns the
// result into the public types. An archive goes to UnpackArchiveRange when both a range and a tail
// are given, and to UnpackArchive otherwise; zstd input is first put behind its decoder and then
// takes the same passes as a plain packed file. ReadArchiveTail supplies the tail, and MapOf turns
// it back into the locator's form for a range. UnpackEndWords puts the end of a pass into words.
VolumeInfo InfoOf(const VolumeEntry& E, uint32_t Number, uint64_t FirstGame) {
  VolumeInfo V;
  V.Number = Number;
  V.FirstGame = FirstGame;
  V.Games = E.Games;
  V.FrameBytes = E.FrameBytes;
  V.PackedBytes = E.PackedBytes;
  V.FrameCrc = E.FrameCrc;
  return V;
}

VolumeEntry EntryOf(const VolumeInfo& V) {
  VolumeEntry E;
  E.FrameBytes = V.FrameBytes;
  E.PackedBytes = V.PackedBytes;
  E.Games = V.Games;
  E.FrameCrc = V.FrameCrc;
  return E;
}

// V.Number is not carried over, so the map knows a volume only by its place. A tail holding one
// volume therefore reports faults as volume 1, which ReadVolume turns back into the real number.
ArchiveMap MapOf(const ArchiveTail& Tail) {
  ArchiveMap Map;
  Map.Games = Tail.Games;
  Map.PgnBytes = Tail.PgnBytes;
  for (const VolumeInfo& V : Tail.Volumes) {
    LocatedVolume L;
    L.Offset = V.Offset;
    L.FirstGame = V.FirstGame;
    L.Part = V.Part;
    L.Entry = EntryOf(V);
    Map.Volumes.push_back(L);
  }
  return Map;
}

// First games are a running sum from 1: entries of 100, 50 and 20 games begin at games 1, 101 and
// 151. Offset and Part are not set, as an entry does not hold them.
std::vector<VolumeInfo> InfosOf(const std::vector<VolumeEntry>& Entries) {
  std::vector<VolumeInfo> Volumes;
  uint64_t First = 1;
  for (size_t I = 0; I < Entries.size(); ++I) {
    Volumes.push_back(InfoOf(Entries[I], uint32_t(I + 1), First));
    First += Entries[I].Games;
  }
  return Volumes;
}

UnpackEnd EndOf(ArchiveUnpackEnd&& A, PackedKind Kind) {
  UnpackEnd R;
  R.Kind = Kind;
  R.End = std::move(A.End);
  R.Fault = A.Fault;
  R.FaultVolume = A.FaultVolume;
  R.RangeBeyond = A.RangeBeyond;
  R.Games = A.Games;
  R.Volumes = InfosOf(A.Volumes);
  return R;
}

ArchiveUnpackHooks ArchiveHooksOf(const UnpackOptions& O) {
  ArchiveUnpackHooks H;
  // An empty Progress becomes a function that does nothing, so the passes can call it without a
  // check.
  H.Progress = O.Progress ? O.Progress : [](uint64_t, int32_t) {};
  H.KeepLayout = O.KeepLayout;
  H.FirstGame = O.FirstGame;
  H.LastGame = O.LastGame;
  H.Filter = O.Filter;
  H.GameText = O.GameText;
  H.TagsOnly = O.TagsOnly;
  return H;
}

}  // namespace

// A file that ends early still counts as an archive if it holds at least 4 bytes and they all
// match the start of the opening frame. Without AtEnd a short Head proves nothing and falls
// through to the other kinds. The archive test comes first, so a head that would pass both tests
// is an Archive.
PackedKind PackedKindOf(std::string_view Head, bool AtEnd) {
  Head = Head.substr(0, OpeningFrameBytes);
  if (BeginsWithOpeningFrame(Head) || (Head.size() >= 4 && Head.size() < OpeningFrameBytes &&
                                       AtEnd && OpeningFrame().starts_with(Head)))
    return PackedKind::Archive;
  return BeginsWithZstdFrame(Head) ? PackedKind::Zstd : PackedKind::Packed;
}

// Captures the descriptor's number and not F, so F must stay open for as long as the function is
// used.
ReadAtFn ReadAtOf(const TextFile& F) {
  const int Fd = F.Fd;
  return [Fd](uint64_t Offset, size_t Length, std::string& Out) {
    return ReadFileAt(Fd, Offset, Length, Out);
  };
}

TailStatus ReadArchiveTail(uint64_t FileSize, const ReadAtFn& ReadAt, ArchiveTail& Tail) {
  ArchiveMap Map;
  const LocateStatus S = LocateArchive(FileSize, ReadAt, Map);
  // Cleared before the status is looked at, so a failed read leaves no volumes from an earlier
  // file, only the ReadError.
  Tail = {};
  Tail.ReadError = Map.ReadError;
  if (S != LocateStatus::Ok)
    return S == LocateStatus::NotAnArchive ? TailStatus::NotAnArchive
           : S == LocateStatus::Damaged    ? TailStatus::Damaged
                                           : TailStatus::ReadFailed;
  Tail.Games = Map.Games;
  Tail.PgnBytes = Map.PgnBytes;
  for (size_t I = 0; I < Map.Volumes.size(); ++I) {
    const LocatedVolume& L = Map.Volumes[I];
    VolumeInfo V = InfoOf(L.Entry, uint32_t(I + 1), L.FirstGame);
    V.Offset = L.Offset;
    V.Part = L.Part;
    Tail.Volumes.push_back(V);
  }
  return TailStatus::Ok;
}

UnpackEnd Unpack(TextFile& In, TextFile& Out, const UnpackOptions& O) {
  const PackedKind Kind = PackedKindOf(PeekBytes(In, OpeningFrameBytes), In.AtEnd);
  const bool Range = O.FirstGame > 0;
  const ArchiveUnpackHooks Hooks = ArchiveHooksOf(O);
  if (Kind == PackedKind::Archive) {
    // Without a tail a range still goes to UnpackArchive below, its bounds carried in Hooks.
    if (Range && O.Tail)
      return EndOf(UnpackArchiveRange(MapOf(*O.Tail), ReadAtOf(In), Out, Hooks), Kind);
    return EndOf(UnpackArchive(In, Out, O.Workers, Hooks), Kind);
  }
  // zstd frames are read through their decoder as the plain packed file they hold.
  const ArchiveSource* Source = Kind == PackedKind::Zstd ? ReadThroughArchive(In) : nullptr;
  UnpackEnd R;
  if (Range) {
    R = EndOf(UnpackPackedRange(In, Out, Hooks), Kind);
  } else {
    UnpackStreamHooks S;
    S.Progress = Hooks.Progress;
    S.OwnOutput = O.OwnOutput;
    S.KeepLayout = O.KeepLayout;
    S.Filter = O.Filter;
    S.GameText = O.GameText;
    S.TagsOnly = O.TagsOnly;
    R.Kind = Kind;
    R.End = UnpackStream(In, Out, O.Workers, S);
  }
  // The pass sees only decoded text, so a fault in the frames overrides its outcome, even Done.
  // ReadFailed is left out so that the pass's own outcome and system error stand.
  if (Source && Source->Fault() != ArchiveFault::None &&
      Source->Fault() != ArchiveFault::ReadFailed) {
    R.End.Outcome = PassOutcome::Damaged;
    R.Fault = Source->Fault();
    R.FaultVolume = 0;  // zstd frames of a plain file have no volumes of their own
  }
  return R;
}

// Returns an empty string for a pass that ended well. RangeBeyond is tested first because Reader
// sets it together with the outcome Damaged, which would otherwise be told as damage to the file.
std::string UnpackEndWords(const UnpackEnd& E, uint64_t FirstGame, uint64_t LastGame) {
  if (E.RangeBeyond) return RangeBeyondMessage(FirstGame, LastGame, E.Games);
  if (E.Fault != ArchiveFault::None && E.Fault != ArchiveFault::ReadFailed)
    return ArchiveDamageMessage(E.Fault, E.FaultVolume);
  switch (E.End.Outcome) {
    case PassOutcome::Done:
      return {};
    case PassOutcome::Damaged:
      return DamageMessage(E.End);
    case PassOutcome::NotPacked:
      return std::string(NotPackedMessage);
    case PassOutcome::ReadFailed:
    case PassOutcome::WriteFailed:
      // EIO stands in when no system error was recorded, since strerror(0) would describe a
      // success.
      return std::strerror(E.End.SysError ? E.End.SysError : EIO);
    case PassOutcome::Refused:
      return RefusalWords(E.End);
  }
  return {};
}

}  // namespace vorlane
