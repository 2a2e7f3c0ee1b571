#include "cli/help_text.h"

#include <string>

#include "core/vorlane.h"
#include "cli/cli_messages.h"

#ifndef VORLANE_VERSION
#error "the build gives the project's version as VORLANE_VERSION"
#endif
// The package's version is the program's number: "1.0" of "1.0 (beta)".
static_assert(ProgramVersion.starts_with(VORLANE_VERSION) &&
              (ProgramVersion.size() == std::string_view(VORLANE_VERSION).size() ||
               ProgramVersion[std::string_view(VORLANE_VERSION).size()] == ' '));

std::string HelpText() {
  return "Usage: vorlane [OPTION]... [FILE]...\n"
         "Pack PGN chess game files into packed game files (.vrz), or unpack them.\n"
         "Started with no arguments at all, vorlane opens its menu instead, unless\n"
         "standard input brings PGN or a packed file: that is packed or unpacked as -c.\n"
         "\n"
         "      --pack         pack (the default) into the archive: games.pgn (or\n"
         "                     games.pgn.gz, .zst, .bz2, .xz) -> games.vrz.zst; another\n"
         "                     name gets .vrz.zst added (games.txt -> games.txt.vrz.zst)\n"
         "      --plain        packing: write the plain packed file games.vrz instead\n"
         "  -1 ... -19         packing: the archive's compression level (default " +
         std::to_string(DefaultArchiveLevel) +
         ")\n"
         "  -d, --unpack       unpack: games.vrz -> games.pgn; another name gets .pgn added\n"
         "  -t, --test         read each packed file through the whole unpack pass and\n"
         "                     write nothing\n"
         "  -l, --list         list each packed file's games, size, unpacked size and ratio;\n"
         "                     an archive's from its index alone; -lv adds its volumes\n"
         "  -c, --stdout       write to standard output\n"
         "  -o, --output=NAME  write the output to NAME (one input file only); - is\n"
         "                     standard output\n"
         "      --output-dir=DIR  write each output into the folder DIR under its own\n"
         "                     name (games.pgn -> DIR/games.vrz)\n"
         "  -f, --force        overwrite an existing output; write packed data to a terminal\n"
         "                     or into a device or FIFO; pack an input named *.rejects.pgn\n"
         "  -k, --keep         keep the input files (they are never changed or removed)\n"
         "  -q, --quiet        print only errors\n"
         "  -v, --verbose      print a summary line for each file\n"
         "  -T, --threads=N    use N worker threads (0, the default: one per core, none\n"
         "                     for a file under 2 MB)\n"
         "      --split        packing: write each volume of 4000 games to a plain packed\n"
         "                     file of its own (games.vrz, games.2.vrz, ...); cat of them\n"
         "                     in order is the one packed file\n"
         "      --strip        packing: drop comments, variations and glyphs instead of\n"
         "                     keeping them\n"
         "      --games=A-B    unpacking: write games A to B only (from 1)\n"
         "      --game=N       unpacking: write game N only\n"
         "      --canonical    unpacking: write the standard layout instead of the\n"
         "                     packed file's bytes; packing: keep no layout\n"
         "      --where=COND   unpacking or listing: only the games whose tags meet COND:\n"
         "                     NAME=VALUE (a trailing * for any value that begins so),\n"
         "                     NAME!=VALUE, NAME~TEXT (TEXT within the value), NAME<N,\n"
         "                     <=, >, >= (numbers; dates for tags named *Date, as\n"
         "                     Date>=2024.01); every --where must hold\n"
         "      --player=NAME  only the games where White or Black is NAME (as =)\n"
         "      --tags         unpacking: write only each game's tag section\n"
         "      --format=FMT   unpacking: pgn (the default), or one record a game as\n"
         "                     jsonl or csv (games.vrz -> games.jsonl, games.csv)\n"
         "      --moves        with --format: each game's moves, clocks and evaluations\n"
         "  -h, --help         print this help and exit\n"
         "  -V, --version      print the program's name and version and exit\n"
         "  --                 end the options: every later argument is a FILE\n"
         "\n"
         "With no FILE, or when FILE is -, standard input is read, and the output goes\n"
         "to standard output unless -o names it. An existing output is an error unless\n"
         "-f is given, one that appears during the run too. Outputs are written under a\n"
         "temporary name and renamed when whole; a device or FIFO is written where it is.\n"
         "PGN compressed by zstd, gzip, bzip2 or xz is read as it is (told by its bytes).\n"
         "Any number of games is packed, as volumes of 4000 games one after the other;\n"
         "packed files joined in order are one packed file. -d, -t and -l take a packed\n"
         "file, an archive (games.vrz.zst -> games.pgn; every frame checked against its\n"
         "index, a damaged one named by its volume) or zstd frames of a packed file,\n"
         "told by their first bytes. Comments, clocks,\n"
         "variations, glyphs and any names are kept. A game that cannot be packed is\n"
         "reported and written as it stands to games.rejects.pgn beside the output,\n"
         "named after it (beside the input when the output is standard output), and the\n"
         "rest is packed; an existing rejects file is an error unless -f is given, and\n"
         "with -f a run that sets nothing aside removes it.\n"
         "\n"
         "Exit status: 0 when every file was done; 1 when a file failed or the command\n"
         "line is wrong; 2 when every file was done but games were set aside or will\n"
         "not come back byte for byte.\n";
}

std::string VersionText() {
  return std::string(ProgramName) + " " + std::string(ProgramVersion) + "\n";
}
