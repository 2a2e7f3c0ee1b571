#pragma once
// What a pack pass keeps from tag section to tag section.
#include <cstdint>
#include <memory>

#include "core/codec/tag_line_cache.h"

struct TagPackRec {
  std::unique_ptr<TagLineCacheRec> TagLines;  // made once a few tag sections are packed
  int32_t TagSectionsPacked = 0;
};
