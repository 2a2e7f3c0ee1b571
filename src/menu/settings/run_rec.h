#pragma once
// The settings record: 273 bytes whose layout is also the payload of the settings file.
#include <cstddef>
#include <cstdint>

#include "core/vorlane.h"

inline constexpr int16_t ModePack = 1;
inline constexpr int16_t ModeUnpack = 2;
inline constexpr char IniFileName[] = "Vorlane.INI";
inline constexpr char DefaultPgnInput[] = "trial.txt";
inline constexpr char DefaultPackedName[] = "trial.vrz";
inline constexpr char DefaultPgnOutput[] = "trialout.txt";
inline constexpr size_t RunRecSize = 273;

#pragma pack(push, 1)
struct RunRec {
  uint8_t Marks[6];           // the codec's marker slots; zero in memory
  ShortStr<6> Version;        // "@1.0 (" (the version tag cut to 6)
  ShortStr<63> PgnInput;      // pack: PGN input
  ShortStr<63> PackedOutput;  // pack: packed output
  ShortStr<63> PackedInput;   // unpack: packed input
  ShortStr<63> PgnOutput;     // unpack: PGN output
  int16_t Mode;               // 1 = pack; any other value unpacks (little-endian on disk)
  uint8_t ClearIni;           // nonzero: delete the settings file and end instead of running
  uint8_t EndMark;            // zero; the encoded line's end
};
#pragma pack(pop)

static_assert(sizeof(RunRec) == RunRecSize);
static_assert(offsetof(RunRec, Version) == 6);
static_assert(offsetof(RunRec, PgnInput) == 13);
static_assert(offsetof(RunRec, PackedOutput) == 77);
static_assert(offsetof(RunRec, PackedInput) == 141);
static_assert(offsetof(RunRec, PgnOutput) == 205);
static_assert(offsetof(RunRec, Mode) == 269);
static_assert(offsetof(RunRec, ClearIni) == 271);
static_assert(offsetof(RunRec, EndMark) == 272);

// Applies the defaults; Marks, ClearIni and EndMark keep their values.
void SetDefaultSettings(RunRec& Run);
