#pragma once
// What an input is, told by its first bytes: PGN, a packed file or archive, a compressed
// file, or other text. The command line refuses to pack what is not PGN, and the program started without
// arguments reads a pipe of PGN or of a packed file as the command line would.
#include <cstddef>
#include <functional>
#include <string_view>

#include "core/vorlane.h"

enum class InputKind {
  NeedMore,    // the bytes so far begin more than one kind: look at more of them
  Pgn,         // a tag, a comment or move text begins it
  Packed,      // the version line of a packed file begins it
  Compressed,  // the magic number of a compressed file or zip archive (Format names it)
  Archive,     // the opening frame of an archive of packed volumes
  Blank,       // nothing but blanks, empty lines and escape lines ("%" lines)
  Other,       // text (or bytes) that begins no PGN game
};

struct InputHeadRec {
  InputKind Kind = InputKind::NeedMore;
  std::string_view Format;  // Compressed: "gzip", "zstd", "xz", "bzip2", "lz4" or "zip"
  StreamKind Stream = StreamKind::Plain;  // Compressed: the format
};

// The most of an input looked at to tell its kind; still NeedMore after that many bytes, the
// input is taken for blank lines before something else (the caller decides what).
inline constexpr size_t InputHeadBytes = 4096;

// The kind of an input that begins with Head; AtEnd: Head is the whole input. Never NeedMore
// when AtEnd. A kind told from a part of the input is the kind of the whole of it.
//
// PGN begins, after an optional UTF-8 byte-order mark, blanks, empty lines and escape lines,
// with "[" (a tag), "{" or ";" (a comment), a move number ("1."), a result ("1-0", "0-1",
// "1/2-1/2", "*") or a move in standard notation ("e4", "Nf3", "exd5", "O-O").
InputHeadRec RecogniseInput(std::string_view Head, bool AtEnd);

// The kind of an input read as far as its kind needs and at most InputHeadBytes: Read(N,
// AtEnd) gives the input's first bytes, at least N of them unless AtEnd says it ended.
// NeedMore only when that many bytes left it undecided.
using ReadInputStart = std::function<std::string_view(size_t N, bool& AtEnd)>;
InputHeadRec RecogniseFirstBytes(const ReadInputStart& Read);
