/*
 * Turns the refusal kind and limit that Refuse stored in PassEnd into one message; the line and
 * its number are left out and stay in PassEnd.
 */
#include "core/packer/refusal_words.h"

std::string RefusalWords(const PassEnd& End) {
  // Three kinds quote this, the same three that LimitOf gives a number: a new kind whose words
  // show a limit needs a case there too, or it would read 0.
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
    // No refusal was recorded: the switch is left for the empty string below.
    case RefusalKind::None:
      break;
  }
  return {};
}
