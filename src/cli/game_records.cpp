/*
 * Turns one game's PGN text into a JSON line or a CSV row, and names the file such records go to.
 * Tags and main line are read by helpers; the code here orders, escapes and joins them, appending
 * to the caller's Out without clearing it. The CSV header and rows are built separately from the
 * same column list, so they agree only when both get the same Moves value. JSON escaping also
 * serves CSV, whose OtherTags cell holds a JSON object.
 */
#include "cli/game_records.h"

#include <array>

#include "cli/output_name.h"
#include "core/vorlane.h"

namespace {

// The order here is the order of the cells in the header and in every row. With OtherTags a row
// has 18 cells, and 21 with Moves.
constexpr std::array<std::string_view, 17> kCsvColumns = {
    "Event",       "Site",       "Date",       "Round",   "White",    "Black",
    "Result",      "WhiteElo",   "BlackElo",   "ECO",     "Opening",  "Variation",
    "TimeControl", "Termination", "WhiteTitle", "BlackTitle", "FEN"};

// The length of the UTF-8 sequence at Text[I] (shortest form, no surrogates, at most
// U+10FFFF), or 0 when the byte begins none.
size_t Utf8Length(std::string_view Text, size_t I) {
  const auto B = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
  const unsigned char C = B(I);
  size_t N = 0;
  // The narrowed bounds shut out what the lead byte alone cannot: after E0 a second byte below A0
  // would be an overlong form, after ED one above 9F a surrogate, and after F4 one above 8F a
  // value past U+10FFFF.
  unsigned Low = 0x80, High = 0xBF;  // the bounds of the second byte
  if (C >= 0xC2 && C <= 0xDF) N = 2;
  else if (C == 0xE0) N = 3, Low = 0xA0;
  else if (C >= 0xE1 && C <= 0xEC) N = 3;
  else if (C == 0xED) N = 3, High = 0x9F;
  else if (C >= 0xEE && C <= 0xEF) N = 3;
  else if (C == 0xF0) N = 4, Low = 0x90;
  else if (C >= 0xF1 && C <= 0xF3) N = 4;
  else if (C == 0xF4) N = 4, High = 0x8F;
  else return 0;
  // The length test comes first, so a sequence cut off by the end of Text gives 0 before its
  // missing bytes are read.
  if (I + N > Text.size() || B(I + 1) < Low || B(I + 1) > High) return 0;
  for (size_t K = 2; K < N; ++K)
    if (B(I + K) < 0x80 || B(I + K) > 0xBF) return 0;
  return N;
}

void AppendJsonString(std::string_view Text, std::string& Out) {
  Out += '"';
  AppendJsonText(Text, Out);
  Out += '"';
}

void AppendCsvField(std::string_view Text, std::string& Out) {
  // Only a comma, a quote or a line break forces quoting. Smith, "Al" becomes "Smith, ""Al""",
  // with each inner quote doubled.
  if (Text.find_first_of(",\"\r\n") == std::string_view::npos) {
    Out += Text;
    return;
  }
  Out += '"';
  for (const char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  Out += '"';
}

// The dash keeps positions aligned: clocks of 0:03:00, none and 0:02:58 give "0:03:00 - 0:02:58",
// so the third entry still belongs to the third move. The cell is joined first and quoted once as
// a whole.
void AppendJoined(const std::vector<std::string_view>& Items, std::string& Out) {
  std::string Cell;
  for (size_t I = 0; I < Items.size(); ++I) {
    if (I) Cell += ' ';
    Cell += Items[I].empty() ? std::string_view("-") : Items[I];
  }
  AppendCsvField(Cell, Out);
}

}  // namespace


void AppendJsonText(std::string_view Text, std::string& Out) {
  static constexpr char Hex[] = "0123456789abcdef";
  for (size_t I = 0; I < Text.size();) {
    const unsigned char C = static_cast<unsigned char>(Text[I]);
    if (C >= 0x80) {
      if (const size_t N = Utf8Length(Text, I)) {
        Out.append(Text, I, N);
        I += N;
        continue;
      }
    }
    // Stepping on before the switch lets each case simply continue. A byte that is not UTF-8 moves
    // on by one only, so the bytes after it are examined afresh.
    ++I;
    switch (C) {
      case '"': Out += "\\\""; continue;
      case '\\': Out += "\\\\"; continue;
      case '\n': Out += "\\n"; continue;
      case '\r': Out += "\\r"; continue;
      case '\t': Out += "\\t"; continue;
      default: break;
    }
    if (C < 0x20 || C >= 0x80) {
      Out += "\\u00";
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    } else {
      Out += char(C);
    }
  }
}

void AppendJsonRecord(std::string_view Game, bool Moves, std::string& Out) {
  Out += '{';
  // Shared by the tags and the arrays below, so a game without tags still opens with "moves" and
  // no stray comma.
  bool First = true;
  for (const TagPairRec& T : GameTags(TagSection(Game))) {
    if (!First) Out += ',';
    First = false;
    AppendJsonString(T.Name, Out);
    Out += ':';
    AppendJsonString(TagValueText(T.Value), Out);
  }
  if (Moves) {
    const MainLineRec M = ReadMainLine(MoveTextOf(Game));
    const auto Array = [&](std::string_view Key, const std::vector<std::string_view>& Items,
                           bool Nulls) {
      if (!First) Out += ',';
      First = false;
      AppendJsonString(Key, Out);
      Out += ":[";
      for (size_t I = 0; I < Items.size(); ++I) {
        if (I) Out += ',';
        if (Nulls && Items[I].empty())
          Out += "null";
        else
          AppendJsonString(Items[I], Out);
      }
      Out += ']';
    };
    Array("moves", M.Moves, false);
    Array("clocks", M.Clocks, true);
    Array("evals", M.Evals, true);
  }
  Out += "}\n";
}

void AppendCsvHeader(bool Moves, std::string& Out) {
  for (const std::string_view Name : kCsvColumns) {
    Out += Name;
    Out += ',';
  }
  Out += "OtherTags";
  if (Moves) Out += ",Moves,Clocks,Evals";
  Out += "\r\n";
}

void AppendCsvRecord(std::string_view Game, bool Moves, std::string& Out) {
  const std::vector<TagPairRec> Tags = GameTags(TagSection(Game));
  // These point into Tags, which must stay unchanged until the row is written.
  std::array<const TagPairRec*, kCsvColumns.size()> Cells{};
  std::string Other = "{";
  for (const TagPairRec& T : Tags) {
    size_t Column = 0;
    while (Column < kCsvColumns.size() && kCsvColumns[Column] != T.Name) ++Column;
    // The first tag of a name takes the column. A repeated one, such as a second Event, goes to
    // OtherTags instead of being dropped.
    if (Column < kCsvColumns.size() && !Cells[Column]) {
      Cells[Column] = &T;
      continue;
    }
    if (Other.size() > 1) Other += ',';
    AppendJsonString(T.Name, Other);
    Other += ':';
    AppendJsonString(TagValueText(T.Value), Other);
  }
  Other += '}';
  for (const TagPairRec* T : Cells) {
    if (T) AppendCsvField(TagValueText(T->Value), Out);
    Out += ',';
  }
  // The object passes through CSV quoting as well, so {"Annotator":"X"} is written as
  // "{""Annotator"":""X""}". With no other tags the cell is a plain {}.
  AppendCsvField(Other, Out);
  if (Moves) {
    const MainLineRec M = ReadMainLine(MoveTextOf(Game));
    Out += ',';
    AppendJoined(M.Moves, Out);
    Out += ',';
    AppendJoined(M.Clocks, Out);
    Out += ',';
    AppendJoined(M.Evals, Out);
  }
  Out += "\r\n";
}

std::string RecordsOutputName(std::string_view Input, RecordFormat Format) {
  // Named as the PGN would be (games.vrz.zst, games.vrz -> games), the extension the record's.
  std::string Out = UnpackedOutputName(Input);
  if (Out.empty()) return Out;
  // Relies on a name that is not empty ending in PgnExtension, which is cut off here: games.vrz
  // gives games.pgn, then games, then games.csv.
  Out.resize(Out.size() - PgnExtension.size());
  return Out += Format == RecordFormat::Csv ? ".csv" : ".jsonl";
}
