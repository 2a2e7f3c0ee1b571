#pragma once
// Why the reader of any PGN sets a game aside: one name for each reason.
#include "core/codec/annotation_tag.h"

inline constexpr char VzTagTakenMsg[] = "Tag name Vz is kept for the packed annotations";
static_assert(AnnotationTagName == "Vz");
inline constexpr char NotATagLineMsg[] = "Tag section line is neither a tag nor plain text";
inline constexpr char TagPairsChangedMsg[] = "Tag pairs would not come back as they stand";
inline constexpr char UnclosedCommentMsg[] = "Comment not closed by the end of the game";
inline constexpr char UnclosedVariationMsg[] = "Variation not closed by the end of the game";
inline constexpr char StrayCloseMsg[] = "Closing bracket with nothing open";
inline constexpr char TextAfterResultMsg[] = "Text after the result";
inline constexpr char LongWordMsg[] = "Word longer than 255 characters";
inline constexpr char BracketBeginsLineMsg[] = "Move text word beginning with \"[\" at a line's start";
inline constexpr char NoMoveTextMsg[] = "Game without tags or move text";
inline constexpr char NulInTagValueMsg[] = "Tag value holds a NUL byte";
// The extra tag must begin a line of its own when the game is unpacked.
inline constexpr char LastTagLineOpenMsg[] = "Last tag line does not end with \"]\"";
