#include "menu/run/pass_end_screens.h"

int16_t IoLocation(PassFile File) {
  switch (File) {
    case PassFile::PgnInput:
      return 120;
    case PassFile::PackedInput:
      return 110;
    case PassFile::PgnOutput:
      return 341;
    case PassFile::PackedOutput:  // the pack run says "Could not write to" instead
    case PassFile::None:
      break;
  }
  return 0;
}

// The screen shows a line with an unknown byte as it stood there, its move numbers blanked.
std::string_view RefusedLineShown(const PassEnd& End) {
  return End.Refusal == RefusalKind::UnknownCharacter ? End.LineAtStop : End.Line;
}

std::string_view DamageText(DamageKind Damage) {
  switch (Damage) {
    case DamageKind::CutShort:
    case DamageKind::UnendedNoVersionLine:
      return "input cut short since it was created";
    case DamageKind::TooManyGames:
      return "input larger than when created";
    case DamageKind::Empty:
    case DamageKind::NoVersionLine:
    case DamageKind::LongLine:
    case DamageKind::BareLineFeed:
    case DamageKind::NulInLine:
    case DamageKind::LfInLine:
      return "logic #4837";  // no line a packed file can hold
    case DamageKind::Undecodable:
      return "logic #3366";
    case DamageKind::TooShort:
      return "logic #3365";
    case DamageKind::TableCodePastPage:
      return "logic #4261";
    case DamageKind::TableCodeOutOfOrder:
      return "logic #4262";
    case DamageKind::None:
      break;
  }
  return {};
}
