#pragma once
// Constants of the packed game file and of the working storage that reads and writes it.
#include <cstddef>
#include <cstdint>

// First line of every packed game file.
inline constexpr char VersionTag[] = "@1.0 (beta)";
inline constexpr int VersionTagLen = 11;

// Size of each work buffer (a packed section, a decoded game) with its closing NUL.
inline constexpr uint16_t BufSizeBytes = 5000;
// The longest packed line, without its CR LF: the loader refuses a longer one, so a packed
// section longer than this can never be loaded back.
inline constexpr int MaxPackedSection = 4997;
// Game slots of one pass.
inline constexpr int MaxGames = 4000;
// The most bytes a volume the writer made can hold. Input past this without a volume's end
// is damaged within the first MaxVolumeBytes of it, so a reader of those sees the damage.
inline constexpr size_t MaxVolumeBytes =
    size_t(MaxGames + 1) * 2 * (MaxPackedSection + 2) + MaxPackedSection + 2;
// Characters of one PGN line, of a file name, of a menu answer.
inline constexpr int LineCap = 255;
inline constexpr int NameCap = 63;
// The unpacker breaks a move text line after the move that brings it to this many characters.
inline constexpr uint32_t WrapColumn = 68;
