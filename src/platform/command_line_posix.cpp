#include <getopt.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace {

// getopt_long's option string: a leading ':' reports a missing value as ':' instead of
// printing; the rest are the short letters, each followed by ':' when it takes a value.
std::string ShortOptionLetters(std::span<const CommandLineOption> Options) {
  std::string Letters = ":";
  for (const CommandLineOption& O : Options) {
    if (O.Id <= 0 || O.Id > 255) continue;
    Letters += char(O.Id);
    if (O.TakesValue) Letters += ':';
  }
  return Letters;
}

std::vector<option> LongTable(std::span<const CommandLineOption> Options) {
  std::vector<option> Table;
  for (const CommandLineOption& O : Options)
    if (O.Long)
      Table.push_back({O.Long, O.TakesValue ? required_argument : no_argument, nullptr, O.Id});
  Table.push_back({nullptr, 0, nullptr, 0});
  return Table;
}

bool IsKnownId(std::span<const CommandLineOption> Options, int Id) {
  for (const CommandLineOption& O : Options)
    if (O.Id == Id) return true;
  return false;
}

}  // namespace

std::vector<CommandLineItem> ScanCommandLine(int Argc, char** Argv,
                                             std::span<const CommandLineOption> Options) {
  using Kind = CommandLineItem::Kind;
  const std::string Letters = ShortOptionLetters(Options);
  const std::vector<option> Table = LongTable(Options);
  std::vector<CommandLineItem> Items;
  // getopt_long keeps its place in globals: 0 starts a fresh scan, and its own messages are off.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int C = getopt_long(Argc, Argv, Letters.c_str(), Table.data(), nullptr);
    if (C == -1) break;
    // After an error on a long option, or on the last letter of a group, optind is past the
    // argument that held it.
    const char* Last = optind > 0 && optind <= Argc ? Argv[optind - 1] : "";
    const bool LastIsLong = std::strncmp(Last, "--", 2) == 0 && Last[2] != '\0';
    if (C == ':') {
      const std::string Written = LastIsLong ? std::string(Last) : std::string("-") + char(optopt);
      Items.push_back({Kind::MissingValue, optopt, "", Written});
    } else if (C == '?') {
      // A long option given a value it does not take reports its Id in optopt; an unknown
      // letter reports itself, and is never the Id of a known option.
      if (optopt != 0 && LastIsLong && std::strchr(Last, '=') && IsKnownId(Options, optopt))
        Items.push_back({Kind::UnexpectedValue, optopt, "", Last});
      else if (optopt != 0 && optopt <= 255 && !IsKnownId(Options, optopt))
        Items.push_back({Kind::Unknown, 0, "", std::string("-") + char(optopt)});
      else
        Items.push_back({Kind::Unknown, 0, "", Last});
    } else {
      Items.push_back({Kind::Option, C, optarg ? optarg : "", ""});
    }
  }
  for (int I = optind; I < Argc; ++I) Items.push_back({Kind::Operand, 0, "", Argv[I]});
  return Items;
}
