#pragma once
// How worker records are laid out side by side.
#include <cstddef>

// Worker threads each keep one record, side by side in a vector, and write theirs on every
// line: on a cache line of its own, no record shares a line with its neighbour's busiest
// fields.
inline constexpr size_t WorkRecAlignment = 64;
