#pragma once
// A hint that a large block of memory be backed by the system's large pages where it has
// them: a block of megabytes is then mapped with a few page faults instead of one for every
// 4 KiB page. Nothing changes in what the block holds or how it is used.
#include <cstddef>

// Blocks smaller than this gain nothing from the hint.
inline constexpr size_t LargePageHintMin = size_t(2) << 20;

// Hints for the whole large pages that lie inside [P, P + N); a block too small, or a system
// without the hint, is left as it is.
void AdviseLargePages(void* P, size_t N);
