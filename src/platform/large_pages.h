#pragma once
// A hint that a large block of memory be backed by the system's large pages where it has
// them: a block of megabytes is then mapped with a few page faults instead of one for every
// 4 KiB page. Nothing changes in what the block holds or how it is used.
#include <cstddef>

// The large page of the systems that have them.
inline constexpr size_t LargePageSize = size_t(2) << 20;
// Blocks smaller than this gain nothing from the hint.
inline constexpr size_t LargePageHintMin = LargePageSize;

// The room to allocate for a block that is to hold N bytes on large pages: at least two of
// them, so that whole ones lie inside it wherever the allocator puts it, and blocks used
// again for other volumes mostly have room enough as they are. Pages never touched cost
// nothing.
inline size_t LargePagedRoom(size_t N) { return N > 2 * LargePageSize ? N : 2 * LargePageSize; }

// Hints for the whole large pages that lie inside [P, P + N); a block too small, or a system
// without the hint, is left as it is.
void AdviseLargePages(void* P, size_t N);
