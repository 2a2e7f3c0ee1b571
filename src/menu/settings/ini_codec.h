#pragma once
// What the settings line's encoder and decoder share: the marker slots and the run each
// stands for.
#include <cstddef>

inline constexpr int kMarkerSlots = 6;
// Slot 0 (c0) stands for a zero byte; slots 1 to 5 for runs of c0 of these lengths.
inline constexpr size_t kRunLength[kMarkerSlots] = {1, 256, 33, 8, 4, 2};
// Markers are searched among 1 to 9: the search stops before the line feed.
inline constexpr unsigned char kFirstMarker = 1;
inline constexpr unsigned char kLastMarker = 9;
inline constexpr unsigned char kNoMarker = 255;
// Where the record's data begins, behind the marker slots.
inline constexpr size_t kDataStart = 6;
