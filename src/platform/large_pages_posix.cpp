#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

void AdviseLargePages(void* P, size_t N) {
#if defined(MADV_HUGEPAGE)
  if (P == nullptr || N < LargePageHintMin) return;
  // Only whole large pages can be mapped as such: the advice covers the aligned inside.
  constexpr uintptr_t Large = LargePageSize;
  const uintptr_t Begin = (reinterpret_cast<uintptr_t>(P) + Large - 1) & ~(Large - 1);
  const uintptr_t End = (reinterpret_cast<uintptr_t>(P) + N) & ~(Large - 1);
  if (End <= Begin) return;
  // A refusal (an old kernel, large pages turned off) only leaves the usual pages.
  (void)madvise(reinterpret_cast<void*>(Begin), End - Begin, MADV_HUGEPAGE);
#else
  (void)P;
  (void)N;
#endif
}
