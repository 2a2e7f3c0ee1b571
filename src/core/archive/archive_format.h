#pragma once
// The archive: a plain packed file's volumes, each in a zstd frame of its own that holds the
// volume exactly, checked by its content checksum; before them an opening frame, after them
// the index and a seek table in zstd's seekable format, all three skippable frames that a
// zstd reader passes over. Joined archives are an archive. docs/formats.md, "The archive",
// gives every byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint32_t ZstdFrameMagic = 0xFD2FB528;
// The archive's own skippable frames (the opening frame and the index) take this magic; the
// seek table takes the one zstd's seekable format gives it.
inline constexpr uint32_t ArchiveFrameMagic = 0x184D2A56;
inline constexpr uint32_t SeekTableFrameMagic = 0x184D2A5E;
inline constexpr uint32_t SeekableFooterMagic = 0x8F92EAB1;
// A skippable frame: its magic number, the length of what follows, that many bytes.
inline constexpr size_t SkippableHeaderBytes = 8;

// The opening frame: "VRZA", the format's version, three zero bytes.
inline constexpr std::string_view OpeningTag = "VRZA";
inline constexpr uint8_t ArchiveVersion = 1;
inline constexpr size_t OpeningFrameBytes = SkippableHeaderBytes + 8;
std::string OpeningFrame();
// True when Bytes begins with an opening frame of a version this reader knows.
bool BeginsWithOpeningFrame(std::string_view Bytes);

// One volume's frame as the index records it.
struct VolumeEntry {
  uint32_t FrameBytes = 0;   // the zstd frame's length as stored
  uint32_t PackedBytes = 0;  // the plain volume's length: the frame's content size
  uint32_t Games = 0;        // the games the volume holds (continuations and fillers are none)
  uint32_t FrameCrc = 0;     // CRC-32 of the frame's bytes as stored
};

struct ArchiveIndex {
  std::vector<VolumeEntry> Volumes;
  uint64_t PgnBytes = 0;     // the length of the PGN that was packed
  // Set when unpacking the archive, keeping the layout, gives back exactly the PGN that was
  // packed: PgnCrc is then its CRC-32.
  bool HasPgnCrc = false;
  uint32_t PgnCrc = 0;
};

// The index frame: "VRZI", version, flags (bit 0: HasPgnCrc), two zero bytes, the volume
// count, PgnCrc, PgnBytes, 16 bytes per volume, the CRC-32 of all before it, and last the
// length of the frame's content, so that a reader at the frame's end finds its start.
inline constexpr std::string_view IndexTag = "VRZI";
inline constexpr size_t IndexFixedBytes = 32;  // the content's bytes besides the volumes'
inline constexpr size_t IndexEntryBytes = 16;
inline constexpr size_t SeekEntryBytes = 8;
inline constexpr size_t SeekFooterBytes = 9;
// The most volumes an index may list: its frame stays far within a u32 length.
inline constexpr uint32_t MaxIndexVolumes = 1u << 24;

size_t IndexFrameBytes(size_t Volumes);
// The seek table lists every frame of its part: the opening frame, each volume, the index.
size_t SeekTableFrameBytes(size_t Volumes);

// What ends a part of an archive: the index frame, then the seek table frame.
std::string IndexFrames(const ArchiveIndex& Index);

enum class IndexStatus {
  Ok,
  NotAnIndex,   // the bytes are no index or seek table: the file ends otherwise
  Damaged,      // they are one, but their checksum or their numbers do not hold
};

// The seek table's footer, the last SeekFooterBytes of a part: the frame count it lists.
IndexStatus ReadSeekFooter(std::string_view Footer, uint32_t& Frames);
// The length of the index frame that ends at the seek table, from the last four bytes
// before the seek table (its content's length field).
IndexStatus IndexFrameLength(std::string_view LastFour, size_t& FrameBytes);
// Reads Tail, the index frame and the seek table frame of one part exactly, into Index: its
// checksum holds, and the seek table lists the frames the index lists.
IndexStatus ReadIndexFrames(std::string_view Tail, ArchiveIndex& Index);

// The length of a whole part, opening frame to seek table, that Index describes.
uint64_t PartBytes(const ArchiveIndex& Index);

uint32_t Crc32(std::string_view Bytes, uint32_t Crc = 0);
// The CRC-32 of A's bytes followed by B's LengthB bytes, from the CRC of each.
uint32_t Crc32Combine(uint32_t CrcA, uint32_t CrcB, uint64_t LengthB);
