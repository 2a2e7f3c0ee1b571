#pragma once
// The packed forms of the tag lines a reader has seen last.
#include <cstddef>
#include <cstdint>

// Tag lines repeat from game to game (a tournament's event, site and date, a result, an
// unknown round): the packed forms of lines seen before are kept by the line's hash, so that
// such a line costs a compare and a copy instead of its words' walk. One per reader.
struct TagLineCacheRec {
  static constexpr int SlotBits = 10;
  static constexpr int MaxLen = 30;  // a longer line is packed each time
  // A slot is one cache line: its line and length byte, then its packed form and length byte.
  struct alignas(64) SlotRec {
    char Line[MaxLen + 1];
    uint8_t LineLen;  // 0: the slot is empty
    char Packed[MaxLen + 1];
    uint8_t PackedLen;
  };
  SlotRec Slot[size_t(1) << SlotBits] = {};
};
