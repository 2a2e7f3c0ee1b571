#include <array>
#include <charconv>
#include <string_view>

#include "core/vorlane.h"
#include "cli/cli_options.h"
#include "cli/output_target.h"
#include "platform/command_line.h"

namespace {

enum : int {
  kPackId = 256, kSplitId, kStripId, kCanonicalId, kOutputDirId, kGamesId, kGameId,
  kWhereId, kPlayerId, kTagsId, kFormatId, kMovesId, kPlainId
};

constexpr std::array<CommandLineOption, 26> kOptions = {{
    {"unpack", 'd', false},
    {"pack", kPackId, false},
    {"test", 't', false},
    {"list", 'l', false},
    {"stdout", 'c', false},
    {"output", 'o', true},
    {"output-dir", kOutputDirId, true},
    {"force", 'f', false},
    {"quiet", 'q', false},
    {"verbose", 'v', false},
    {"keep", 'k', false},
    {"threads", 'T', true},
    {"split", kSplitId, false},
    {"plain", kPlainId, false},
    {nullptr, NumberOptionId, false},  // -1 ... -19: the archive's compression level
    {"strip", kStripId, false},
    {"canonical", kCanonicalId, false},
    {"games", kGamesId, true},
    {"game", kGameId, true},
    {"where", kWhereId, true},
    {"player", kPlayerId, true},
    {"tags", kTagsId, false},
    {"format", kFormatId, true},
    {"moves", kMovesId, false},
    {"help", 'h', false},
    {"version", 'V', false},
}};

// How an operation is named in a complaint.
const char* OperationFlag(Operation Op) {
  switch (Op) {
    case Operation::Pack:
      return "--pack";
    case Operation::Unpack:
      return "-d";
    case Operation::Test:
      return "-t";
    case Operation::List:
      return "-l";
  }
  return "";
}

std::string GameRangeComplaint(const char* Option, const std::string& Value) {
  return std::string("option ") + Option + " takes " +
         (std::string_view(Option) == "--game" ? "a game's number from 1" : "games A-B, from 1") +
         ", not '" + PrintableText(Value) + "'";
}

std::string Conflict(const char* A, const char* B) {
  return std::string("options ") + A + " and " + B + " cannot be used together";
}

// "--ver" that begins two long names is ambiguous rather than unknown.
std::string UnknownComplaint(const std::string& Text) {
  std::string Candidates;
  int Count = 0;
  if (Text.size() > 2 && Text.compare(0, 2, "--") == 0) {
    const std::string Name = Text.substr(
        2, Text.find('=') == std::string::npos ? std::string::npos : Text.find('=') - 2);
    for (const CommandLineOption& O : kOptions) {
      if (!O.Long || std::string(O.Long).compare(0, Name.size(), Name) != 0) continue;
      Candidates += std::string(Count++ ? ", --" : "--") + O.Long;
    }
  }
  if (Count > 1) return "option " + PrintableText(Text) + " is ambiguous (" + Candidates + ")";
  return "unknown option " + PrintableText(Text);
}

// A game's number, from 1.
bool ReadGameNumber(std::string_view Text, uint64_t& N) {
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, N);
  return !Text.empty() && Ec == std::errc() && Ptr == End && N > 0;
}

// "A-B" (A to B), or "N" alone; A at most B.
bool ReadGameRange(const std::string& Text, uint64_t& First, uint64_t& Last) {
  const size_t Dash = Text.find('-');
  const std::string_view T(Text);
  if (Dash == std::string::npos) return ReadGameNumber(T, First) && ReadGameNumber(T, Last);
  return ReadGameNumber(T.substr(0, Dash), First) && ReadGameNumber(T.substr(Dash + 1), Last) &&
         First <= Last;
}

bool ReadThreads(const std::string& Text, unsigned& Threads) {
  unsigned Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Ec != std::errc() || Ptr != End || Value > kMaxThreads) return false;
  Threads = Value;
  return true;
}

bool ReadLevel(const std::string& Digits, int& Level) {
  int Value = 0;
  const char* End = Digits.data() + Digits.size();
  const auto [Ptr, Ec] = std::from_chars(Digits.data(), End, Value);
  if (Digits[0] == '0' || Ec != std::errc() || Ptr != End || Value < MinArchiveLevel ||
      Value > MaxArchiveLevel)
    return false;
  Level = Value;
  return true;
}

// Applies one option; returns a complaint, or "" when it is fine.
std::string Apply(const CommandLineItem& Item, CliOptions& O, bool& OpGiven) {
  const auto SetOp = [&](Operation Op) -> std::string {
    if (OpGiven && O.Op != Op) return Conflict(OperationFlag(O.Op), OperationFlag(Op));
    O.Op = Op;
    OpGiven = true;
    return "";
  };
  switch (Item.Id) {
    case 'd':
      return SetOp(Operation::Unpack);
    case kPackId:
      return SetOp(Operation::Pack);
    case 't':
      return SetOp(Operation::Test);
    case 'l':
      return SetOp(Operation::List);
    case 'c':
      O.ToStdout = true;
      return "";
    case 'o':
      if (Item.Value.empty()) return "option -o needs a file name";
      O.Output = Item.Value;
      return "";
    case kOutputDirId:
      if (Item.Value.empty()) return "option --output-dir needs a folder name";
      O.OutputDir = Item.Value;
      return "";
    case 'f':
      O.Force = true;
      return "";
    case 'q':
      O.Quiet = true;
      O.Verbose = false;
      return "";
    case 'v':
      O.Verbose = true;
      O.Quiet = false;
      return "";
    case 'k':
      O.Keep = true;
      return "";
    case 'T':
      if (!ReadThreads(Item.Value, O.Threads))
        return "option -T takes a number of threads from 0 to " + std::to_string(kMaxThreads) +
               ", not '" + PrintableText(Item.Value) + "'";
      return "";
    case kStripId:
      O.Strip = true;
      return "";
    case kCanonicalId:
      O.Canonical = true;
      return "";
    case kSplitId:
      O.Split = true;
      return "";
    case kGamesId:
      if (!ReadGameRange(Item.Value, O.FirstGame, O.LastGame))
        return GameRangeComplaint("--games", Item.Value);
      return "";
    case kGameId:
      if (!ReadGameNumber(Item.Value, O.FirstGame)) return GameRangeComplaint("--game", Item.Value);
      O.LastGame = O.FirstGame;
      return "";
    case kWhereId:
    case kPlayerId: {
      QueryCondition C;
      const std::string Words = Item.Id == kWhereId ? ParseQueryCondition(Item.Value, C)
                                                    : ParsePlayerCondition(Item.Value, C);
      if (!Words.empty())
        return std::string(Item.Id == kWhereId ? "--where" : "--player") + " \"" +
               PrintableText(Item.Value) + "\": " + Words;
      O.Filter.All.push_back(std::move(C));
      return "";
    }
    case kTagsId:
      O.TagsOnly = true;
      return "";
    case kFormatId:
      if (Item.Value == "pgn")
        O.Format = RecordFormat::Pgn;
      else if (Item.Value == "jsonl")
        O.Format = RecordFormat::Jsonl;
      else if (Item.Value == "csv")
        O.Format = RecordFormat::Csv;
      else
        return "option --format takes pgn, jsonl or csv, not '" + PrintableText(Item.Value) + "'";
      return "";
    case kMovesId:
      O.Moves = true;
      return "";
    case kPlainId:
      O.Plain = true;
      return "";
    case NumberOptionId:
      if (!ReadLevel(Item.Value, O.Level))
        return "a compression level is from -" + std::to_string(MinArchiveLevel) + " to -" +
               std::to_string(MaxArchiveLevel) + ", not -" + Item.Value;
      return "";
    case 'h':
      O.Help = true;
      return "";
    case 'V':
      O.Version = true;
      return "";
  }
  return "unknown option";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int Argc, char** Argv) {
  using Kind = CommandLineItem::Kind;
  ParsedCommandLine R;
  CliOptions& O = R.Options;
  bool OpGiven = false;
  for (const CommandLineItem& Item : ScanCommandLine(Argc, Argv, kOptions)) {
    std::string Complaint;
    switch (Item.What) {
      case Kind::Option:
        Complaint = Apply(Item, O, OpGiven);
        break;
      case Kind::Operand:
        O.Files.push_back(Item.Text);
        break;
      case Kind::Unknown:
        Complaint = UnknownComplaint(Item.Text);
        break;
      case Kind::MissingValue:
        Complaint = "option " + PrintableText(Item.Text) + " needs a value";
        break;
      case Kind::UnexpectedValue:
        Complaint =
            "option " + PrintableText(Item.Text.substr(0, Item.Text.find('='))) + " takes no value";
        break;
    }
    if (!Complaint.empty() && R.Error.empty()) R.Error = Complaint;
  }
  if (!R.Error.empty() || O.Help || O.Version) return R;

  const bool Reads = O.Op == Operation::Test || O.Op == Operation::List;
  if (!O.Output.empty() && O.ToStdout)
    R.Error = Conflict("-c", "-o");
  else if (!O.Output.empty() && Reads)
    R.Error = Conflict(OperationFlag(O.Op), "-o");
  else if (!O.Output.empty() && O.Files.size() > 1)
    R.Error =
        "option -o names the output of one input file, not of " + std::to_string(O.Files.size());
  else if (!O.OutputDir.empty() && O.ToStdout)
    R.Error = Conflict("-c", "--output-dir");
  else if (!O.OutputDir.empty() && !O.Output.empty())
    R.Error = Conflict("-o", "--output-dir");
  else if (!O.OutputDir.empty() && Reads)
    R.Error = Conflict(OperationFlag(O.Op), "--output-dir");
  // "-o -" is standard output, as "-" is standard input; never a file named "-".
  const bool OutputDash = O.Output == StandardStreamName;
  if (R.Error.empty() && OutputDash) {
    O.Output.clear();
    O.ToStdout = true;
  }
  // --split names its files after the one packed output; packed files joined on standard
  // output need no option, since volumes one after the other are one packed file.
  if (R.Error.empty() && O.Split) {
    bool FromStdin = O.Files.empty();
    for (const std::string& F : O.Files) FromStdin = FromStdin || F == StandardStreamName;
    if (O.Op != Operation::Pack)
      R.Error = Conflict(OperationFlag(O.Op), "--split");
    else if (O.ToStdout)
      R.Error = Conflict(OutputDash ? "-o -" : "-c", "--split");
    else if (FromStdin && O.Output.empty())
      R.Error = SplitNeedsNameMessage;
  }
  // A range of games is what an unpack writes.
  if (R.Error.empty() && O.FirstGame > 0 && O.Op != Operation::Unpack)
    R.Error = Conflict(OperationFlag(O.Op), "--games");
  // --strip is how a pack treats what it reads.
  if (R.Error.empty() && O.Strip && O.Op != Operation::Pack)
    R.Error = Conflict(OperationFlag(O.Op), "--strip");
  // A query picks games out of a packed file: while unpacking, or counted by -l; what is
  // written of them only by an unpack.
  if (R.Error.empty() && !O.Filter.Empty() && O.Op != Operation::Unpack && O.Op != Operation::List)
    R.Error = Conflict(OperationFlag(O.Op), "--where");
  // A range counts every game of the file, not the games a filter takes.
  if (R.Error.empty() && !O.Filter.Empty() && O.FirstGame > 0)
    R.Error = Conflict("--games", "--where");
  const char* Shape = O.TagsOnly ? "--tags" : O.Format != RecordFormat::Pgn ? "--format" : nullptr;
  if (R.Error.empty() && Shape && O.Op != Operation::Unpack)
    R.Error = Conflict(OperationFlag(O.Op), Shape);
  else if (R.Error.empty() && O.TagsOnly && O.Format != RecordFormat::Pgn)
    R.Error = Conflict("--tags", "--format");
  else if (R.Error.empty() && O.Moves && O.Format == RecordFormat::Pgn)
    R.Error = "option --moves needs --format=jsonl or --format=csv";
  // --plain is what a pack writes.
  if (R.Error.empty() && O.Plain && O.Op != Operation::Pack)
    R.Error = Conflict(OperationFlag(O.Op), "--plain");
  return R;
}
