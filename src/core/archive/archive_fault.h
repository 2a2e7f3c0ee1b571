#pragma once
// What is wrong with an archive, as its readers report it; the front ends say it in words.
#include <cstdint>

enum class ArchiveFault : uint8_t {
  None,
  CutShort,       // the file ends inside a frame, or before its part's index
  NotAFrame,      // bytes that begin no frame stand where a frame is due
  StrayFrame,     // a skippable frame the archive has no place for
  NoContentSize,  // a volume's frame does not say its content's length
  NoChecksum,     // a volume's frame carries no content checksum
  Dictionary,     // a volume's frame needs a dictionary
  TooLarge,       // a volume's frame holds more than any volume can
  FrameLength,    // its stored length is not the index's
  ContentSize,    // its content size is not the index's
  FrameCrc,       // the CRC-32 of its stored bytes is not the index's
  Checksum,       // its content does not match its checksum
  Corrupt,        // it does not decode
  Games,          // its games are not the index's
  Index,          // the index or the seek table is damaged
  IndexMismatch,  // the index lists other frames than the part holds
  PgnCrc,         // the PGN unpacked is not the one the index gives the CRC-32 of
  ReadFailed,     // reading the file failed
};
