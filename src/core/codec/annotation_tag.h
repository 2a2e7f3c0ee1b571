#pragma once
// The extra tag that carries a game's annotations (game_annotations.h) in its tag section:
// an ordinary PGN tag, ASCII only, that a reader knowing nothing of it shows as one more tag.
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/game_annotations.h"

// The extra tag's name.
inline constexpr std::string_view AnnotationTagName = "Vz";

// The tag lines that carry A, in order, each "[Vz "...."]" and at most 255 characters; none
// holds a blank, a quote inside its value, a backslash, "[" or "]" inside its value. Empty
// when A holds nothing (HasAnnotations false). A is a model as game_annotations.h has it
// (ascending Index and Ply, at most 65536 interludes); clocks and evaluations are coded by
// value, every other byte as escaped text (docs/formats.md, "The annotation tag").
// NameFirstMove: the lines are written even when A holds nothing, naming the first move's
// number though it is 1 ("S1"), for a tag section that would be too short without them.
std::vector<std::string> AnnotationTagLines(const GameAnnotations& A, bool NameFirstMove = false);
// The same in two steps: the value that the lines carry (empty when A holds nothing and no
// first move is to be named), and the lines that carry a value, cut into pieces of at most 248
// characters.
std::string AnnotationValue(const GameAnnotations& A, bool NameFirstMove = false);
std::vector<std::string> AnnotationValueLines(std::string_view Value);

// Reads A back from Data, the values of a section's extra tags joined in order. False when
// Data is not what AnnotationTagLines writes (A is then unspecified). Whatever Data holds,
// A stays bounded (at most 65536 interludes and 16 MiB of text).
bool ReadAnnotations(std::string_view Data, GameAnnotations& A);
