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

std::string RefusalText(const PassEnd& End) {
  const std::string Limit = std::to_string(End.Limit);
  switch (End.Refusal) {
    case RefusalKind::LineTooLong:
      return "line longer than " + Limit + " characters";
    case RefusalKind::TextAfterCtrlZ:
      return "Text after the end-of-file mark (Ctrl-Z)";
    case RefusalKind::NoMoveText:
      return "Error #7352";
    case RefusalKind::NoResultAtEnd:
      return "Error #7353";
    case RefusalKind::UnknownCharacter:
      return "Game contains unknown characters";
    case RefusalKind::ResultInside:
      return "Result before the end of the move text";
    case RefusalKind::SectionTooLong:
      return "Packed game section longer than " + Limit + " bytes";
    case RefusalKind::NoTagLine:
      return "Error #7362";
    case RefusalKind::TagsAtEnd:
      return "Error #7363";
    case RefusalKind::InvalidTagCharacter:
      return "Game contains invalid characters";
    case RefusalKind::TagSectionTooShort:
      return "Tag section shorter than " + Limit + " characters";
    case RefusalKind::MoveTextBeforeTags:
      return "Move text before the first tag section";
    case RefusalKind::SecondMoveText:
      return "Second move text after one tag section";
    case RefusalKind::None:
      break;
  }
  return {};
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
