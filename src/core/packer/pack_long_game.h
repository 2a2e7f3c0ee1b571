#pragma once
// The packed tag lines of a game whose tag section, with its extra tag, passes the section
// limit: a first record and its continuation records (codec/continuation_records.h).
#include <string>
#include <string_view>
#include <vector>

#include "core/packer/pack_tag_section_text.h"

// Own: the game's own tags packed, without the extra tag; Value: the extra tag's value
// (AnnotationValue). Fills Records with the records' packed tag lines, the first one's
// first, each within the section limit. False when the own tags leave no room for the first
// extra tag line.
bool PackLongGameTags(const PackedTagsRec& Own, std::string_view Value,
                      std::vector<std::string>& Records);
