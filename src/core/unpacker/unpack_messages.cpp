/*
 * Turns fault codes and positions into the message text a user sees, with no state kept and
 * nothing printed. Damage in a packed file is worded in two halves, the place and then the fault,
 * which DamageMessage joins; archive faults go through a separate table of fixed phrases that gets
 * a volume prefix when one is known. The phrases start in lower case and carry no final stop, so
 * they can follow a prefix ending in a colon.
 */
#include "core/unpacker/unpack_messages.h"

#include "core/codec/build_decode_tables.h"
#include "core/dictionary/packed_format.h"

namespace {

// What is wrong, in words; empty for no damage.
std::string DamageWords(DamageKind Kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new DamageKind that has no words here.
  switch (Kind) {
    case DamageKind::Empty:
      return std::string(EmptyPackedFileMessage);
    case DamageKind::NoVersionLine:
    case DamageKind::UnendedNoVersionLine:
      return std::string(NotPackedMessage);
    case DamageKind::CutShort:
      return "file cut short since it was packed";
    case DamageKind::LongLine:
      return "line longer than any packed line";
    case DamageKind::BareLineFeed:
      return "line ended by LF without CR";
    case DamageKind::NulInLine:
      return "NUL byte inside a packed line";
    case DamageKind::LfInLine:
      return "LF byte inside a packed line";
    case DamageKind::TooManyGames:
      return "more than " + std::to_string(MaxGames) + " games in one volume";
    case DamageKind::Undecodable:
      return "game does not decode";
    case DamageKind::TooShort:
      return "tag section too short for a game";
    case DamageKind::TableCodePastPage:
      return CodePastPageFault;
    case DamageKind::TableCodeOutOfOrder:
      return CodeOutOfOrderFault;
    case DamageKind::None:
      break;
  }
  // Reached for None, and for a value outside the enumeration.
  return {};
}

// "volume 2, game 4017, byte 123456: " (without the volume and game before the first game);
// nothing for an empty file.
std::string DamagePlace(const PassEnd& End) {
  // These kinds concern the file as a whole or no damage at all, so a byte offset would tell the
  // reader nothing.
  if (End.Damage == DamageKind::Empty || End.Damage == DamageKind::NoVersionLine ||
      End.Damage == DamageKind::UnendedNoVersionLine || End.Damage == DamageKind::None)
    return {};
  std::string Place;
  // DamagedGame counts from 1, and 0 means no game had begun. The volume is then dropped too,
  // whatever DamagedVolume holds: game 0 at offset 170 gives "byte 170: ".
  if (End.DamagedGame > 0)
    Place = "volume " + std::to_string(End.DamagedVolume) + ", game " +
            std::to_string(End.DamagedGame) + ", ";
  return Place + "byte " + std::to_string(End.DamageOffset) + ": ";
}

}  // namespace

// Each result views a string literal, which lives as long as the program, so callers may keep the
// view without copying it.
std::string_view ArchiveFaultWords(ArchiveFault Fault) {
  switch (Fault) {
    case ArchiveFault::None:
      return "";
    case ArchiveFault::CutShort:
      return "file cut short since it was written";
    case ArchiveFault::NotAFrame:
      return "bytes that begin no frame where a frame is due";
    case ArchiveFault::StrayFrame:
      return "a frame that has no place in an archive";
    case ArchiveFault::NoContentSize:
      return "frame does not give its content size";
    case ArchiveFault::NoChecksum:
      return "frame has no checksum";
    case ArchiveFault::Dictionary:
      return "frame needs a dictionary";
    case ArchiveFault::TooLarge:
      return "frame larger than any volume";
    case ArchiveFault::FrameLength:
      return "frame length does not match the index";
    case ArchiveFault::ContentSize:
      return "content size does not match the index";
    case ArchiveFault::FrameCrc:
      return "CRC-32 does not match the index";
    case ArchiveFault::Checksum:
      return "checksum does not match";
    case ArchiveFault::Corrupt:
      return "frame does not decode";
    case ArchiveFault::Games:
      return "games do not match the index";
    case ArchiveFault::Index:
      return "archive index damaged";
    case ArchiveFault::IndexMismatch:
      return "index does not list the frames of its part";
    case ArchiveFault::PgnCrc:
      return "unpacked PGN does not match the index's CRC-32";
    case ArchiveFault::ReadFailed:
      return "read failed";
  }
  return "";
}

std::string ArchiveDamageMessage(ArchiveFault Fault, uint32_t Volume) {
  // Copied into a string because the joining below uses operator+, which before C++26 does not
  // take a string_view.
  const std::string Words(ArchiveFaultWords(Fault));
  return Volume == 0 ? Words : "volume " + std::to_string(Volume) + ": " + Words;
}

std::string RangeBeyondMessage(uint64_t FirstGame, uint64_t LastGame, uint64_t Games) {
  // Equal ends are named as one game. FirstGame 9, LastGame 9 and Games 1 give "no game 9: the
  // file holds 1 game". The numbers are not compared with Games here, so the caller must already
  // know the range lies beyond the end.
  const std::string Asked = FirstGame == LastGame
                                ? "no game " + std::to_string(FirstGame)
                                : "no games " + std::to_string(FirstGame) + "-" +
                                      std::to_string(LastGame);
  return Asked + ": the file holds " + std::to_string(Games) + (Games == 1 ? " game" : " games");
}

std::string DamageMessage(const PassEnd& End) {
  // For None both halves are empty, and so is the message.
  return DamagePlace(End) + DamageWords(End.Damage);
}
