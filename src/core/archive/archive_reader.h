#pragma once
// Reads an archive forward from its start, one frame at a time, so that a pipe will do: the
// opening frame, each volume's stored frame (its length found from its header and block
// headers as it is read), then the index and the seek table, which must describe exactly the
// frames of their part; joined parts one after the other. Frames are handed on undecoded.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/archive_fault.h"
#include "core/archive/archive_format.h"
#include "platform/text_file.h"

class ArchiveReader {
 public:
  enum class Item { Volume, PartEnd, End, Fault };

  // In is open at the archive's first byte.
  explicit ArchiveReader(TextFile& In) : In(In) {}

  // Volume: Frame holds the next volume's stored frame. PartEnd: Index is the index of the
  // part just read, its volumes' lengths those of the frames read. End: the file ended after
  // a whole part. Fault: Fault says what; every later call gives it again.
  Item Next();

  std::string Frame;
  ArchiveIndex Index;
  ArchiveFault Fault = ArchiveFault::None;
  int ReadError = 0;          // ReadFailed: the system's error number
  uint32_t Volumes = 0;       // the volumes read, over every part
  uint32_t PartVolumes = 0;   // of the part being read
  uint64_t Offset = 0;        // bytes of the file taken
  // Fault: the volume (from 1, over every part) whose frame it is in; 0 for the rest.
  uint32_t FaultVolume = 0;

 private:
  enum class State { Start, InPart, AfterPart, Stopped };
  Item Fail(ArchiveFault F);
  // Appends N bytes of the input to Frame; false (Fault set) when the file ends first.
  bool Take(size_t N, std::string& To);
  Item ReadVolumeFrame();
  Item ReadIndex();

  TextFile& In;
  State At = State::Start;
  std::vector<uint32_t> Lengths;  // of the part's frames read
  uint32_t Reading = 0;           // the volume whose frame is being read, or 0
};
