#pragma once
// The plain packed bytes of an archive, or of zstd frames that hold a plain packed file, made
// as a reader takes them: a source for OpenSourceReader, so that a pass written for packed
// files reads either unchanged. An archive's frames and indexes are checked as they come
// (not the games per volume, which only an unpack counts); a fault ends the bytes with a
// failed read, and Fault tells it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/archive_fault.h"
#include "core/archive/archive_reader.h"
#include "core/archive/frame_decoder.h"
#include "platform/text_file.h"

// True when Head, an input's first bytes, begins a zstd frame or a skippable frame: an
// archive, or a plain packed file compressed with zstd.
bool BeginsWithZstdFrame(std::string_view Head);

class ArchiveSource : public ByteSource {
 public:
  // In is open at its first byte; the source owns it from now on.
  explicit ArchiveSource(TextFile In);
  ~ArchiveSource() override;
  ptrdiff_t Read(char* Dst, size_t N) override;
  FileResult Close() override;

  ArchiveFault Fault() const { return TheFault; }
  uint32_t FaultVolume() const { return TheFaultVolume; }  // 0 when it names none
  int ReadError() const { return TheReadError; }
  bool IsArchive() const { return Archive; }

 private:
  bool NextVolume();   // archive: the next volume's bytes into Pending; false at the end
  bool Decompress();   // plain zstd: more bytes into Pending; false at the end
  ptrdiff_t Failed(ArchiveFault F, uint32_t Volume);

  TextFile In;
  bool Archive = false;
  ArchiveFault TheFault = ArchiveFault::None;
  uint32_t TheFaultVolume = 0;
  int TheReadError = 0;
  std::string_view Pending;  // made and not yet read
  // The archive's reader and decoder, and what its part's frames held.
  std::unique_ptr<ArchiveReader> Reader;
  FrameDecoder Decoder;
  std::vector<VolumeEntry> Seen;
  // Plain zstd frames: zstd's streaming decoder.
  struct Stream;
  std::unique_ptr<Stream> Z;
};

// When F (open for reading at its start) begins with an archive's or zstd's frame, F reads
// from now on the plain packed bytes they hold, through an ArchiveSource; else it is left as
// it is, the bytes looked at still unread. The source F now reads from, which tells the
// damage it met; null when F was left as it is.
const ArchiveSource* ReadThroughArchive(TextFile& F);
