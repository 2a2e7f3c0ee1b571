#include "core/unpacker/unpack_archive.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_reader.h"
#include "core/archive/frame_decoder.h"
#include "core/codec/unpack_work_rec.h"
#include "platform/ordered_pool.h"
#include "core/unpacker/load_packed_file.h"
#include "core/unpacker/unpack_volume.h"

namespace {

constexpr size_t VolumesPerWorker = 2;
constexpr size_t ReadSize = size_t(1) << 17;

bool HasRange(const ArchiveUnpackHooks& H) { return H.FirstGame > 0; }
// The index's CRC-32 is of the PGN laid out as it was packed, whole.
bool ChecksPgnCrc(const ArchiveUnpackHooks& H) {
  return H.KeepLayout && !HasRange(H) && !H.Filter && !H.GameText;
}

// Writes the games of each volume in turn: all of them, or those of the range.
class GameWriter {
 public:
  GameWriter(TextFile& Out, const ArchiveUnpackHooks& Hooks) : Out(Out), Hooks(Hooks) {}

  // Pgn is what the volume's games unpacked to, Ends where each ends in it, GamesBefore the
  // games of the volumes before. False when a write failed.
  bool Write(std::string_view Pgn, const std::vector<size_t>& Ends, uint64_t GamesBefore) {
    if (!HasRange(Hooks)) return Put(Pgn);
    const uint64_t N = Ends.size();
    if (Hooks.LastGame <= GamesBefore || Hooks.FirstGame > GamesBefore + N) return true;
    const uint64_t Lo = Hooks.FirstGame > GamesBefore ? Hooks.FirstGame - GamesBefore : 1;
    const uint64_t Hi = std::min<uint64_t>(Hooks.LastGame - GamesBefore, N);
    const size_t From = Lo == 1 ? 0 : Ends[size_t(Lo - 2)];
    // The standard layout opens the PGN with its empty line, as a whole file's does.
    if (Written == 0 && !Hooks.KeepLayout && !Hooks.GameText && !Put("\r\n")) return false;
    return Put(Pgn.substr(From, Ends[size_t(Hi - 1)] - From));
  }
  bool Put(std::string_view Bytes) {
    Written += Bytes.size();
    return Bytes.empty() || WriteBytes(Out, Bytes.data(), Bytes.size());
  }
  uint64_t Written = 0;

 private:
  TextFile& Out;
  const ArchiveUnpackHooks& Hooks;
};

ArchiveUnpackEnd FaultEnd(ArchiveFault F, uint32_t Volume, int ReadError) {
  ArchiveUnpackEnd R;
  if (F == ArchiveFault::ReadFailed) {
    R.End.Outcome = PassOutcome::ReadFailed;
    R.End.FailedFile = PassFile::PackedInput;
    R.End.SysError = ReadError != 0 ? ReadError : EIO;
  } else {
    R.End.Outcome = PassOutcome::Damaged;
    R.Fault = F;
    R.FaultVolume = Volume;
  }
  return R;
}

ArchiveUnpackEnd WriteFailedEnd(const TextFile& Out) {
  ArchiveUnpackEnd R;
  R.End.Outcome = PassOutcome::WriteFailed;
  R.End.FailedFile = PassFile::PgnOutput;
  R.End.SysError = Out.Error;
  if (R.End.SysError == 0) R.End.SysError = EIO;
  return R;
}

// Damage inside a volume's packed bytes, placed in the whole input.
ArchiveUnpackEnd VolumeDamageEnd(PassEnd End, uint32_t VolumesBefore, uint64_t GamesBefore,
                                 uint64_t BytesBefore) {
  ArchiveUnpackEnd R;
  if (End.Outcome == PassOutcome::Damaged) {
    End.DamagedVolume += int32_t(VolumesBefore);
    if (End.DamagedGame > 0) End.DamagedGame += int32_t(GamesBefore);
    End.DamageOffset += BytesBefore;
  }
  R.End = std::move(End);
  return R;
}

UnpackHooks VolumeHooks(const ArchiveUnpackHooks& Hooks, bool FirstOfPart, bool FirstOverall) {
  UnpackHooks H;
  H.KeepLayout = Hooks.KeepLayout;
  // A range writes its own opening line; a whole archive in the standard layout opens with
  // the first volume's; laid out, each part opens as its PGN did.
  H.OpeningLine = Hooks.KeepLayout ? FirstOfPart : (!HasRange(Hooks) && FirstOverall);
  H.Filter = Hooks.Filter;
  H.GameText = Hooks.GameText;
  H.TagsOnly = Hooks.TagsOnly;
  return H;
}

// One item of the archive in its order: a volume's frame, or the end of a part.
struct Job {
  bool PartEnd = false;
  std::string Frame;
  ArchiveIndex Index;  // PartEnd
  uint32_t Seq = 0;    // the volume's place, from 0
  bool FirstOfPart = false;
  GrownText Pgn;       // a block for its games, from a volume written before
};

struct Done {
  bool PartEnd = false;
  ArchiveIndex Index;
  ArchiveFault Fault = ArchiveFault::None;
  PassEnd End;
  VolumeEntry Seen;
  GrownText Pgn;
  std::vector<size_t> Ends;
  uint32_t Crc = 0;  // of Pgn
};

class ForwardUnpack {
 public:
  ForwardUnpack(TextFile& In, TextFile& Out, int Workers, const ArchiveUnpackHooks& Hooks)
      : Reader(In), Writer(Out, Hooks), Out(Out), Hooks(Hooks), Works(size_t(Workers)),
        InFlight(VolumesPerWorker * size_t(Workers)) {
    for (int W = 0; W < Workers; ++W) Decoders.push_back(std::make_unique<FrameDecoder>());
    Pool = std::make_unique<OrderedPool<Job, Done>>(
        Workers, InFlight, [this](Job& J, int W) { return Run(J, size_t(W)); });
  }

  ArchiveUnpackEnd Go() {
    ArchiveUnpackEnd R = Loop();
    Pool.reset();
    R.Games = Games;
    R.Volumes = std::move(Listed);
    if (R.End.Outcome == PassOutcome::Done) {
      if (HasRange(Hooks) && Hooks.LastGame > Games) {
        R.RangeBeyond = true;
        R.End.Outcome = PassOutcome::Damaged;
      } else if (!FlushFile(Out)) {
        R = WriteFailedEnd(Out);
      }
    }
    R.End.Games = int32_t(std::min<uint64_t>(GamesWritten, INT32_MAX));
    R.End.BytesRead = Reader.Offset;
    R.End.WholeBytes = Writer.Written;
    return R;
  }

 private:
  Done Run(Job& J, size_t W) {
    Done D;
    if (J.PartEnd) {
      D.PartEnd = true;
      D.Index = std::move(J.Index);
      return D;
    }
    D.Pgn = std::move(J.Pgn);
    std::string_view Volume;
    D.Fault = Decoders[W]->Decode(J.Frame, nullptr, D.Seen, Volume);
    if (D.Fault != ArchiveFault::None) return D;
    const UnpackHooks H = VolumeHooks(Hooks, J.FirstOfPart, J.Seq == 0);
    D.End = UnpackVolumeInto(Works[W], Volume, D.Pgn, H, HasRange(Hooks) ? &D.Ends : nullptr);
    // A query writes some of the games: the index counts them all.
    D.Seen.Games = uint32_t(D.End.Games + D.End.GamesLeftOut);
    if (ChecksPgnCrc(Hooks)) D.Crc = Crc32(D.Pgn.View());
    return D;
  }

  // Gives the workers the archive's items until enough are in flight or the archive ends.
  void Feed() {
    while (!ReaderDone && Pool->Pending() < InFlight) {
      Job J;
      switch (Reader.Next()) {
        case ArchiveReader::Item::Volume:
          J.Frame = std::move(Reader.Frame);
          J.Seq = Reader.Volumes - 1;
          J.FirstOfPart = Reader.PartVolumes == 1;
          if (!FreeOut.empty()) {
            J.Pgn = std::move(FreeOut.back());
            FreeOut.pop_back();
          }
          break;
        case ArchiveReader::Item::PartEnd:
          J.PartEnd = true;
          J.Index = std::move(Reader.Index);
          break;
        case ArchiveReader::Item::End:
          ReaderDone = true;
          return;
        case ArchiveReader::Item::Fault:
          ReaderDone = true;
          ReaderFault = true;
          return;
      }
      Pool->Submit(std::move(J));
    }
  }

  ArchiveUnpackEnd Loop() {
    for (;;) {
      Feed();
      if (Pool->Pending() == 0) break;
      Done D = Pool->Take();
      if (D.PartEnd) {
        if (ArchiveUnpackEnd R; !EndPart(D.Index, R)) return R;
        continue;
      }
      const uint32_t Volume = VolumesTaken + 1;
      if (D.Fault != ArchiveFault::None) return FaultEnd(D.Fault, Volume, 0);
      if (!D.End) return VolumeDamageEnd(std::move(D.End), VolumesTaken, Games, PackedBytes);
      if (!Writer.Write(D.Pgn.View(), D.Ends, Games)) return WriteFailedEnd(Out);
      PartCrc = Crc32Combine(PartCrc, D.Crc, D.Pgn.Len);
      PartPgnBytes += D.Pgn.Len;
      Seen.push_back(D.Seen);
      FreeOut.push_back(std::move(D.Pgn));
      ++VolumesTaken;
      Games += D.Seen.Games;
      GamesWritten += uint64_t(D.End.Games);
      PackedBytes += D.Seen.PackedBytes;
      if (Hooks.Progress)
        Hooks.Progress(Reader.Offset, int32_t(std::min<uint64_t>(GamesWritten, INT32_MAX)));
    }
    if (ReaderFault) return FaultEnd(Reader.Fault, Reader.FaultVolume, Reader.ReadError);
    return {};
  }

  // The part's index against what its frames held.
  bool EndPart(const ArchiveIndex& Index, ArchiveUnpackEnd& R) {
    const uint32_t First = VolumesTaken - uint32_t(Seen.size());
    for (size_t I = 0; I < Seen.size(); ++I) {
      const ArchiveFault F = CompareEntry(Seen[I], Index.Volumes[I]);
      if (F != ArchiveFault::None) {
        R = FaultEnd(F, First + uint32_t(I) + 1, 0);
        return false;
      }
    }
    if (ChecksPgnCrc(Hooks) && Index.HasPgnCrc &&
        (PartCrc != Index.PgnCrc || PartPgnBytes != Index.PgnBytes)) {
      R = FaultEnd(ArchiveFault::PgnCrc, 0, 0);
      return false;
    }
    Listed.insert(Listed.end(), Index.Volumes.begin(), Index.Volumes.end());
    Seen.clear();
    PartCrc = 0;
    PartPgnBytes = 0;
    return true;
  }

  ArchiveReader Reader;
  GameWriter Writer;
  TextFile& Out;
  const ArchiveUnpackHooks& Hooks;
  std::vector<UnpackWorkRec> Works;
  std::vector<std::unique_ptr<FrameDecoder>> Decoders;
  const size_t InFlight;
  std::unique_ptr<OrderedPool<Job, Done>> Pool;  // ended before the rest: its jobs use them
  std::vector<GrownText> FreeOut;
  std::vector<VolumeEntry> Seen;  // of the part's volumes taken
  std::vector<VolumeEntry> Listed;  // of the parts checked
  uint32_t PartCrc = 0;
  uint64_t PartPgnBytes = 0;
  bool ReaderDone = false;
  bool ReaderFault = false;
  uint32_t VolumesTaken = 0;
  uint64_t Games = 0;         // the games read, those a query left out included
  uint64_t GamesWritten = 0;
  uint64_t PackedBytes = 0;
};

// The start of Volume up to its first Records records (the version line, two lines each),
// or all of it when it holds no more.
std::string_view FirstRecords(std::string_view Volume, uint64_t Records) {
  size_t At = 0;
  for (uint64_t Lines = 0; Lines < 1 + 2 * Records; ++Lines) {
    const size_t Cr = Volume.find('\r', At);
    if (Cr == std::string_view::npos || Cr + 1 >= Volume.size()) return Volume;
    At = Cr + 2;
  }
  return Volume.substr(0, At);
}

}  // namespace

ArchiveUnpackEnd UnpackArchive(TextFile& In, TextFile& Out, int Workers,
                               const ArchiveUnpackHooks& Hooks) {
  const auto Run = std::make_unique<ForwardUnpack>(In, Out, std::max(1, Workers), Hooks);
  return Run->Go();
}

ArchiveUnpackEnd UnpackArchiveRange(const ArchiveMap& Map, const ReadAtFn& ReadAt, TextFile& Out,
                                    const ArchiveUnpackHooks& Hooks) {
  ArchiveUnpackEnd R;
  R.Games = Map.Games;
  if (Hooks.LastGame > Map.Games) {
    R.RangeBeyond = true;
    R.End.Outcome = PassOutcome::Damaged;
    return R;
  }
  const auto Work = std::make_unique<UnpackWorkRec>();
  FrameDecoder Decoder;
  GameWriter Writer(Out, Hooks);
  GrownText Pgn;
  std::vector<size_t> Ends;
  std::string Frame;
  uint64_t BytesRead = 0;
  for (size_t V = 0; V < Map.Volumes.size(); ++V) {
    const LocatedVolume& L = Map.Volumes[V];
    if (L.Entry.Games == 0 || L.FirstGame + L.Entry.Games <= Hooks.FirstGame) continue;
    if (L.FirstGame > Hooks.LastGame) break;
    if (const FileResult Read = ReadAt(L.Offset, L.Entry.FrameBytes, Frame); !Read)
      return FaultEnd(ArchiveFault::ReadFailed, 0, Read.Error);
    BytesRead += Frame.size();
    VolumeEntry Seen;
    std::string_view Volume;
    const ArchiveFault F = Decoder.Decode(Frame, &L.Entry, Seen, Volume);
    if (F != ArchiveFault::None) return FaultEnd(F, uint32_t(V) + 1, 0);
    const bool FirstOfPart = V == 0 || Map.Volumes[V - 1].Part != L.Part;
    const UnpackHooks H = VolumeHooks(Hooks, FirstOfPart, V == 0);
    // The games after the range are not rendered: the volume is cut after as many records as
    // the games needed, which is enough unless a long game took several of them; then, or
    // when the cut leaves a long game unfinished, the whole volume is unpacked.
    const uint64_t Needed = std::min<uint64_t>(Hooks.LastGame - L.FirstGame + 1, L.Entry.Games);
    PassEnd End;
    if (Needed < L.Entry.Games) {
      End = UnpackVolumeInto(*Work, FirstRecords(Volume, Needed), Pgn, H, &Ends);
      if (!End || uint64_t(End.Games) < Needed) End.Outcome = PassOutcome::Damaged;
    }
    const bool Cut = Needed < L.Entry.Games && End;
    if (!Cut) End = UnpackVolumeInto(*Work, Volume, Pgn, H, &Ends);
    if (!End) {
      uint64_t Before = 0;
      for (size_t I = 0; I < V; ++I) Before += Map.Volumes[I].Entry.PackedBytes;
      return VolumeDamageEnd(std::move(End), uint32_t(V), L.FirstGame - 1, Before);
    }
    if (!Cut && uint32_t(End.Games) != L.Entry.Games)
      return FaultEnd(ArchiveFault::Games, uint32_t(V) + 1, 0);
    if (!Writer.Write(Pgn.View(), Ends, L.FirstGame - 1)) return WriteFailedEnd(Out);
  }
  if (!FlushFile(Out)) return WriteFailedEnd(Out);
  R.End.Games = int32_t(Hooks.LastGame - Hooks.FirstGame + 1);
  R.End.BytesRead = BytesRead;
  R.End.WholeBytes = Writer.Written;
  return R;
}

ArchiveUnpackEnd UnpackPackedRange(TextFile& In, TextFile& Out, const ArchiveUnpackHooks& Hooks) {
  const auto Work = std::make_unique<UnpackWorkRec>();
  GameWriter Writer(Out, Hooks);
  GrownText Pgn;
  std::vector<size_t> Ends;
  std::string Buf;
  VolumeCutRec Cut;
  bool InputEnds = false;
  uint32_t Volumes = 0;
  uint64_t Games = 0, BytesBefore = 0, BytesRead = 0;
  ArchiveUnpackEnd R;
  while (Games < Hooks.LastGame) {
    size_t Len = 0;
    for (;;) {
      if (FindVolumeEnd(Buf, Cut)) {
        Len = Cut.Pos;
        break;
      }
      // A stretch longer than any volume is damaged within it: the volume's unpack says how.
      if (InputEnds || Buf.size() > MaxVolumeBytes) {
        Len = Buf.size();
        break;
      }
      const size_t Had = Buf.size();
      Buf.resize(Had + ReadSize);
      const size_t Got = ReadBlock(In, Buf.data() + Had, ReadSize);
      Buf.resize(Had + Got);
      BytesRead += Got;
      if (Got < ReadSize) {
        InputEnds = true;
        if (In.Error != 0) return FaultEnd(ArchiveFault::ReadFailed, 0, In.Error);
      }
    }
    if (Len == 0 && Volumes > 0) break;  // the file ends after a whole volume
    PassEnd End = UnpackVolumeInto(*Work, std::string_view(Buf).substr(0, Len), Pgn,
                                   VolumeHooks(Hooks, Volumes == 0, Volumes == 0), &Ends);
    if (!End) {
      R = VolumeDamageEnd(std::move(End), Volumes, Games, BytesBefore);
      R.Games = Games;
      return R;
    }
    if (!Writer.Write(Pgn.View(), Ends, Games)) return WriteFailedEnd(Out);
    Games += uint64_t(End.Games);
    ++Volumes;
    BytesBefore += Len;
    Buf.erase(0, Len);
    Cut = VolumeCutRec{};
    if (Buf.empty() && InputEnds) break;
  }
  R.Games = Games;
  if (Hooks.LastGame > Games) {
    R.RangeBeyond = true;
    R.End.Outcome = PassOutcome::Damaged;
    return R;
  }
  if (!FlushFile(Out)) return WriteFailedEnd(Out);
  R.End.Games = int32_t(Hooks.LastGame - Hooks.FirstGame + 1);
  R.End.BytesRead = BytesRead;
  R.End.WholeBytes = Writer.Written;
  return R;
}
