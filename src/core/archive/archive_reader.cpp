/*
 * Reads an archive front to back as a stream, giving one volume frame, part end, end or fault for
 * each call of Next. Peeked bytes stay in the input, so Next can choose by a frame's first bytes
 * and leave the whole frame to Take. Volume frames are gathered as stored, without being decoded,
 * and their lengths are kept in Lengths until ReadIndex compares them with the part's index. A
 * fault stops the reader for good.
 */
#include "core/archive/archive_reader.h"

#include "core/archive/frame_decoder.h"
#include "core/archive/zstd_frame.h"
#include "core/dictionary/packed_format.h"

namespace {
// The skippable frames of zstd's format: any magic of this form.
bool IsSkippableMagic(uint32_t Magic) { return (Magic & 0xFFFFFFF0u) == 0x184D2A50u; }
}  // namespace

// Reading is the number of the volume being read and 0 once it is complete, so FaultVolume tells
// whether the fault lies in a volume.
ArchiveReader::Item ArchiveReader::Fail(ArchiveFault F) {
  Fault = F;
  FaultVolume = Reading;
  At = State::Stopped;
  return Item::Fault;
}

// Appends to To and keeps what did arrive when the input ends early. On false the fault is already
// set, so callers just return Item::Fault.
bool ArchiveReader::Take(size_t N, std::string& To) {
  const size_t Had = To.size();
  To.resize(Had + N);
  const size_t Got = ReadBlock(In, To.data() + Had, N);
  Offset += Got;
  if (Got == N) return true;
  To.resize(Had + Got);
  ReadError = In.Error;
  Fail(ReadError != 0 ? ArchiveFault::ReadFailed : ArchiveFault::CutShort);
  return false;
}

ArchiveReader::Item ArchiveReader::Next() {
  for (;;) {
    if (At == State::Stopped) return Item::Fault;
    const std::string_view Head = PeekBytes(In, OpeningFrameBytes);
    if (Head.empty() && !In.AtEnd) {
      ReadError = In.Error;
      if (ReadError != 0) return Fail(ArchiveFault::ReadFailed);
    }
    // Only after a finished part is the end of the input a proper end.
    if (At == State::AfterPart && Head.empty()) {
      ReadError = In.Error;
      if (ReadError != 0) return Fail(ArchiveFault::ReadFailed);
      At = State::Stopped;
      Fault = ArchiveFault::None;
      return Item::End;
    }
    if (At != State::InPart) {
      // A part begins with its opening frame; a file cut inside one is cut short.
      if (BeginsWithOpeningFrame(Head)) {
        std::string Skip;
        if (!Take(OpeningFrameBytes, Skip)) return Item::Fault;
        At = State::InPart;
        // These two count within the part and start anew, while Volumes runs on through the whole
        // archive.
        PartVolumes = 0;
        Lengths.clear();
        continue;
      }
      // An empty Head also passes starts_with, so an input with no bytes at all is reported as cut
      // short.
      if (Head.size() < OpeningFrameBytes && OpeningFrame().starts_with(Head))
        return Fail(In.Error != 0 ? ArchiveFault::ReadFailed : ArchiveFault::CutShort);
      if (Head.size() >= 4 && IsSkippableMagic(LoadU32(Head, 0))) return Fail(ArchiveFault::StrayFrame);
      return Fail(ArchiveFault::NotAFrame);
    }
    if (Head.size() < 4) {
      ReadError = In.Error;
      return Fail(ReadError != 0 ? ArchiveFault::ReadFailed : ArchiveFault::CutShort);
    }
    const uint32_t Magic = LoadU32(Head, 0);
    if (Magic == ZstdFrameMagic) return ReadVolumeFrame();
    // The opening frame and the index share this magic, so the tag behind the header decides. A
    // second opening frame inside a part falls through and is reported as a stray frame.
    if (Magic == ArchiveFrameMagic) {
      const std::string_view Tag = PeekBytes(In, SkippableHeaderBytes + IndexTag.size());
      if (Tag.size() < SkippableHeaderBytes + IndexTag.size()) return Fail(ArchiveFault::CutShort);
      if (Tag.substr(SkippableHeaderBytes, IndexTag.size()) == IndexTag) return ReadIndex();
    }
    return Fail(IsSkippableMagic(Magic) ? ArchiveFault::StrayFrame : ArchiveFault::NotAFrame);
  }
}

ArchiveReader::Item ArchiveReader::ReadVolumeFrame() {
  Frame.clear();
  Reading = Volumes + 1;
  const std::string_view Peek = PeekBytes(In, ZstdMaxHeaderBytes);
  ZstdFrameHead Head;
  const FrameHeadStatus S = ReadZstdFrameHead(Peek, Head);
  if (S == FrameHeadStatus::Bad) return Fail(ArchiveFault::NotAFrame);
  if (S == FrameHeadStatus::NeedMore) {
    ReadError = In.Error;
    return Fail(ReadError != 0 ? ArchiveFault::ReadFailed : ArchiveFault::CutShort);
  }
  // The frame's own faults are found before its blocks are read, so that a frame that says
  // nothing of its size is never buffered.
  if (!Head.HasContentSize) return Fail(ArchiveFault::NoContentSize);
  if (!Head.HasChecksum) return Fail(ArchiveFault::NoChecksum);
  if (Head.HasDictionary) return Fail(ArchiveFault::Dictionary);
  if (Head.ContentSize > MaxVolumeBytes) return Fail(ArchiveFault::TooLarge);
  if (!Take(Head.HeaderBytes, Frame)) return Item::Fault;
  // The limit for the whole stored frame, since block headers alone do not bound how many blocks
  // follow.
  const size_t Max = MaxVolumeFrameBytes();
  for (bool Last = false; !Last;) {
    if (!Take(ZstdBlockHeaderBytes, Frame)) return Item::Fault;
    ZstdBlockHead Block;
    if (!ReadZstdBlockHead(std::string_view(Frame).substr(Frame.size() - ZstdBlockHeaderBytes),
                           Block))
      return Fail(ArchiveFault::Corrupt);
    // Tested before the block is read, with room for the checksum, so Frame never grows past Max.
    if (Frame.size() + Block.StoredBytes + ZstdChecksumBytes > Max)
      return Fail(ArchiveFault::TooLarge);
    if (!Take(Block.StoredBytes, Frame)) return Item::Fault;
    Last = Block.Last;
  }
  if (!Take(ZstdChecksumBytes, Frame)) return Item::Fault;
  Lengths.push_back(uint32_t(Frame.size()));
  Reading = 0;
  ++Volumes;
  ++PartVolumes;
  return Item::Volume;
}

ArchiveReader::Item ArchiveReader::ReadIndex() {
  // The index must list the frames read: its length is known before it is read.
  const size_t Expected = IndexFrameBytes(Lengths.size());
  const std::string_view Peek = PeekBytes(In, SkippableHeaderBytes);
  if (Peek.size() < SkippableHeaderBytes) return Fail(ArchiveFault::CutShort);
  // An index of any other size is refused here, before Take makes room for it. After three volumes
  // the frame must be 8 + 32 + 3 * 16 = 88 bytes.
  if (SkippableHeaderBytes + size_t(LoadU32(Peek, 4)) != Expected)
    return Fail(ArchiveFault::IndexMismatch);
  std::string Tail;
  if (!Take(Expected, Tail)) return Item::Fault;
  const std::string_view SeekHead = PeekBytes(In, SkippableHeaderBytes);
  if (SeekHead.size() < SkippableHeaderBytes) return Fail(ArchiveFault::CutShort);
  const size_t SeekBytes = SeekTableFrameBytes(Lengths.size());
  if (LoadU32(SeekHead, 0) != SeekTableFrameMagic ||
      SkippableHeaderBytes + size_t(LoadU32(SeekHead, 4)) != SeekBytes)
    return Fail(ArchiveFault::Index);
  // Appended to the index in Tail, because ReadIndexFrames wants the two frames as one piece.
  if (!Take(SeekBytes, Tail)) return Item::Fault;
  if (ReadIndexFrames(Tail, Index) != IndexStatus::Ok) return Fail(ArchiveFault::Index);
  // The frame's size was fixed by Lengths.size(), so Index.Volumes has just as many entries.
  for (size_t I = 0; I < Lengths.size(); ++I)
    if (Index.Volumes[I].FrameBytes != Lengths[I]) {
      // Turns the place in the part into the archive's numbering: with 5 volumes read, 2 of them
      // in this part, I = 0 is volume 4.
      Reading = Volumes - PartVolumes + uint32_t(I) + 1;
      return Fail(ArchiveFault::FrameLength);
    }
  At = State::AfterPart;
  return Item::PartEnd;
}
