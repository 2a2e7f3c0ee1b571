/*
 * Turns an input into plain packed bytes along one of two paths, chosen once from its first bytes.
 * An archive goes frame by frame through the reader and the decoder; other input goes through
 * zstd's streaming decoder. Either path leaves its output in Pending, a view into a buffer that
 * the next step reuses, so Read asks for more only once Pending is used up. The first fault is
 * kept, and each later Read fails with it again.
 */
#include "core/archive/archive_source.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <cerrno>
#include <cstring>

#include "core/archive/zstd_frame.h"
#include "platform/file_status.h"

namespace {
constexpr size_t StreamInBytes = size_t(1) << 17;
}

// The mask drops the low four bits, so the sixteen skippable magics 0x184D2A50 to 0x184D2A5F all
// match: 0x184D2A5E becomes 0x184D2A50. Fewer than four bytes never match.
bool BeginsWithZstdFrame(std::string_view Head) {
  if (Head.size() < 4) return false;
  const uint32_t Magic = LoadU32(Head, 0);
  return Magic == ZstdFrameMagic || (Magic & 0xFFFFFFF0u) == 0x184D2A50u;
}

struct ArchiveSource::Stream {
  ZSTD_DStream* D = ZSTD_createDStream();
  ~Stream() { ZSTD_freeDStream(D); }
  std::unique_ptr<char[]> InBuf = std::make_unique<char[]>(StreamInBytes);
  ZSTD_inBuffer Input{nullptr, 0, 0};
  std::unique_ptr<char[]> OutBuf = std::make_unique<char[]>(ZSTD_DStreamOutSize());
  bool InputEnds = false;
  bool FrameStart = true;  // no frame begun, or the last one ended
  bool Flushing = false;   // the last call filled the output: zstd may hold more
};

ArchiveSource::ArchiveSource(TextFile Input) : In(std::move(Input)) {
  Archive = BeginsWithOpeningFrame(PeekBytes(In, OpeningFrameBytes));
  if (Archive) {
    Reader = std::make_unique<ArchiveReader>(In);
  } else {
    Z = std::make_unique<Stream>();
    Z->Input.src = Z->InBuf.get();
  }
}

// Defined here because Stream is complete only in this file, and destroying Z needs its full type.
ArchiveSource::~ArchiveSource() = default;

FileResult ArchiveSource::Close() { return CloseFile(In); }

// Gives the negative error number a read returns, EIO when the system gave none. TheReadError must
// therefore be set before the call.
ptrdiff_t ArchiveSource::Failed(ArchiveFault F, uint32_t Volume) {
  TheFault = F;
  TheFaultVolume = Volume;
  return -(TheReadError != 0 ? TheReadError : EIO);
}

ptrdiff_t ArchiveSource::Read(char* Dst, size_t N) {
  if (TheFault != ArchiveFault::None) return Failed(TheFault, TheFaultVolume);
  // A loop, because a step can succeed and leave Pending empty: the end of a part does, and so
  // does a volume of no bytes. Returning 0 there would tell the caller that the input had ended.
  while (Pending.empty()) {
    if (!(Archive ? NextVolume() : Decompress()))
      return TheFault == ArchiveFault::None ? 0 : -(TheReadError != 0 ? TheReadError : EIO);
  }
  const size_t Give = N < Pending.size() ? N : Pending.size();
  std::memcpy(Dst, Pending.data(), Give);
  Pending.remove_prefix(Give);
  return ptrdiff_t(Give);
}

bool ArchiveSource::NextVolume() {
  switch (Reader->Next()) {
    case ArchiveReader::Item::Volume: {
      VolumeEntry Entry;
      // No entry is given, since the index comes after the part's frames. Seen keeps what each
      // frame held until then, so a mismatch with the index shows only after the part's bytes were
      // handed out.
      const ArchiveFault F = Decoder.Decode(Reader->Frame, nullptr, Entry, Pending);
      if (F != ArchiveFault::None) return Failed(F, Reader->Volumes), false;
      Seen.push_back(Entry);
      return true;
    }
    case ArchiveReader::Item::PartEnd: {
      // Reader's count runs over all parts, while Seen holds this part's volumes alone. With 5
      // read and 2 of them in this part, First is 3 and I = 0 names volume 4. This needs Seen
      // cleared at the end of each part.
      const uint32_t First = Reader->Volumes - uint32_t(Seen.size());
      for (size_t I = 0; I < Seen.size(); ++I) {
        VolumeEntry S = Seen[I];
        S.Games = Reader->Index.Volumes[I].Games;  // counted by no one here
        const ArchiveFault F = CompareEntry(S, Reader->Index.Volumes[I]);
        if (F != ArchiveFault::None) return Failed(F, First + uint32_t(I) + 1), false;
      }
      Seen.clear();
      return true;
    }
    case ArchiveReader::Item::End:
      return false;
    case ArchiveReader::Item::Fault:
      break;
  }
  TheReadError = Reader->ReadError;
  Failed(Reader->Fault, Reader->FaultVolume);
  return false;
}

bool ArchiveSource::Decompress() {
  Stream& S = *Z;
  for (;;) {
    // At a frame's start four bytes must be at hand, because the magic is looked at before zstd
    // gets them.
    if (!S.Flushing &&
        (S.Input.pos == S.Input.size || (S.FrameStart && S.Input.size - S.Input.pos < 4))) {
      if (!S.InputEnds) {
        const size_t Rest = S.Input.size - S.Input.pos;
        // The unread tail moves to the front so that a magic split between two reads comes
        // together. With 2 bytes left, the read fills the buffer from its third byte on.
        std::memmove(S.InBuf.get(), S.InBuf.get() + S.Input.pos, Rest);
        const size_t Got = ReadBlock(In, S.InBuf.get() + Rest, StreamInBytes - Rest);
        S.Input.pos = 0;
        S.Input.size = Rest + Got;
        // A short block means the end of the input or a read error; In.Error tells which.
        if (Got < StreamInBytes - Rest) {
          S.InputEnds = true;
          TheReadError = In.Error;
          if (TheReadError != 0) return Failed(ArchiveFault::ReadFailed, 0), false;
        }
        continue;
      }
      // Running out between frames is the proper end, but within a frame the input was cut. One to
      // three bytes left over at a frame's start pass this test and are caught as CutShort below.
      if (S.Input.pos == S.Input.size)
        return S.FrameStart ? false : (Failed(ArchiveFault::CutShort, 0), false);
    }
    // The archive's own frames have no place among a plain file's frames.
    if (S.FrameStart && !S.Flushing) {
      const std::string_view Next(S.InBuf.get() + S.Input.pos, S.Input.size - S.Input.pos);
      if (Next.size() < 4) return Failed(ArchiveFault::CutShort, 0), false;
      if (LoadU32(Next, 0) == ArchiveFrameMagic) return Failed(ArchiveFault::StrayFrame, 0), false;
    }
    ZSTD_outBuffer Output{S.OutBuf.get(), ZSTD_DStreamOutSize(), 0};
    const size_t R = ZSTD_decompressStream(S.D, &Output, &S.Input);
    if (ZSTD_isError(R))
      return Failed(ZSTD_getErrorCode(R) == ZSTD_error_checksum_wrong ? ArchiveFault::Checksum
                                                                       : ArchiveFault::Corrupt,
                    0),
             false;
    S.FrameStart = R == 0;
    S.Flushing = Output.pos == Output.size;
    // A call can take input and make no bytes, as over a skippable frame; the loop then goes on.
    if (Output.pos > 0) {
      Pending = std::string_view(S.OutBuf.get(), Output.pos);
      return true;
    }
  }
}

const ArchiveSource* ReadThroughArchive(TextFile& F) {
  if (!BeginsWithZstdFrame(PeekBytes(F, OpeningFrameBytes))) return nullptr;
  auto Source = std::make_unique<ArchiveSource>(std::move(F));
  // Taken before the source is moved away. The pointer owns nothing, so it is good only while the
  // source F reads from lives.
  const ArchiveSource* Made = Source.get();
  TextFile Plain;
  OpenSourceReader(Plain, std::move(Source));
  F = std::move(Plain);
  return Made;
}
