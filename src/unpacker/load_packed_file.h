#pragma once
// Loads a packed game file into the game list, one volume at a time.
#include <functional>
#include <string>

#include "codec/work_rec.h"
#include "platform/text_file.h"

// The writer ends every file with CR LF and writes a move line after every tag line, so a
// file that ends otherwise was cut short.
inline constexpr char CutShortMsg[] = "input cut short since it was created";
// Where a read of the packed input that fails is reported, and the message that names it.
inline constexpr int16_t ReadFailedLocation = 110;
std::string ReadFailedMsg();

// How a load ended. Games 1 to GameCount are whole (both lines stored) either way. Damage is
// empty when the whole file loaded, else the message that ends the run (ReadFailedMsg when a
// read failed, with ReadError its error number); PastVersionLine tells whether the games
// before the damage are worth writing (the file began as a packed file). Declined: the first
// line was not the version line and it was not accepted; nothing more was read. MoreVolumes:
// the volume ended at a version line where a tag line was expected, and another follows.
struct LoadOutcome {
  std::string Damage;
  int ReadError = 0;
  bool PastVersionLine = false;
  bool Declined = false;
  bool MoreVolumes = false;
};

// Reads the first volume of the open file In (it is left open), forward to the file's end or
// the next version line. When the first line is not the version line, asks
// AcceptOtherVersion (empty: declined).
LoadOutcome LoadPackedFile(WorkRec& Work, TextFile& In,
                           const std::function<bool()>& AcceptOtherVersion);
// After MoreVolumes: drops the games held and reads the next volume in their place.
LoadOutcome LoadNextVolume(WorkRec& Work, TextFile& In);
