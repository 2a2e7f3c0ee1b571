#pragma once
// The fuzz targets' bodies, one per outside input. Each runs one input through the program in
// the scratch folder and aborts (PropertyFailed) when the program breaks one of its promises;
// undefined behaviour is left to the sanitizers of the fuzz build.
#include <string_view>

// The bytes as a PGN file, through the pack pass.
void FuzzPackPass(std::string_view Input);
// The bytes as a packed game file, through the unpack pass.
void FuzzUnpackPass(std::string_view Input);
// The bytes as the settings file, through LoadSettings, and as a line and a record image
// through the codec.
void FuzzSettingsFile(std::string_view Input);
// The bytes as typed lines, through the menu, the item editors and the line editor.
void FuzzMenuInput(std::string_view Input);
// The bytes as a PGN file: the command line's pack and unpack give back the bytes of a file
// that packs whole; when the pack pass takes it, its packed file unpacks, and the unpacked
// games pack again to the same bytes.
void FuzzRoundTrip(std::string_view Input);

// The bytes as a PGN file, through the command line's reader of any PGN: the games found and
// how each packs or is set aside.
void FuzzAnyPgn(std::string_view Input);

// The bytes as the joined values of a game's annotation tags, through ReadAnnotations; what
// it takes is written again and read back as the same.
void FuzzAnnotationTag(std::string_view Input);

// The bytes as a PGN file, through the pack pass's reader with and without its runs of clean
// lines: both read the same.
void FuzzCleanLines(std::string_view Input);

// The bytes as the start of an input, through RecogniseInput: a kind told from its first bytes
// is the kind of the whole.
void FuzzInputKind(std::string_view Input);

// The bytes as a PGN file, through the command line's pack pass on one thread and on workers,
// with chunks of a few sizes: the same volumes, games set aside and end.
void FuzzPackStream(std::string_view Input);

// The bytes as a PGN file, through the reader under the strict rules (the menu's) with chunks
// of a few sizes: the first volume as the pack pass's reader reads it over the whole file.
void FuzzStrictRead(std::string_view Input);

// The bytes as a PGN file, through the command line's reader: each game it packs unpacks, comes
// back as the same game and packs again to the same bytes.
void FuzzAnyPgnRoundTrip(std::string_view Input);

// The bytes as a compressed stream (told by its magic number, else by its first byte), through
// its decoder: every read ends on the decoder's own paths, the same however the reads cut it.
void FuzzCompressedInput(std::string_view Input);
// The bytes as the tail of an archive, through LocateArchive: the parts it finds fill the
// file, their volumes in order.
void FuzzArchiveIndex(std::string_view Input);
// The bytes as an archive, through the forward reader and each volume's unpack on one worker
// and on three, and through the decoding source: the same end; one read whole is found from
// its tail too.
void FuzzArchiveRead(std::string_view Input);
// The bytes as a query condition (up to the first LF) and a tag section after it, through
// ParseQueryCondition and MeetsCondition: a condition and its opposite never both hold.
void FuzzQueryCondition(std::string_view Input);

// The bytes as a file, through the core's public reader: the same games and end as the unpack
// it runs; an archive read whole reads the same volume by volume from its tail, and from a
// seek on.
void FuzzPublicReader(std::string_view Input);

using FuzzBody = void (*)(std::string_view Input);
// The body of the target of that name ("pack_pass", ...), the name of its corpus folder;
// null for no such target.
FuzzBody FindFuzzBody(std::string_view Name);
