/*
 * Checks the tag dictionary from three sides: the sorted rows that FindTag searches, the place in
 * TagCodeOrder that fixes each word's code, and the shape of the words at certain places. Words
 * keep the quotes and brackets that touch them, so a value's first, middle and last words are
 * different entries. The small name helpers build up to HasForm, which the player test uses; the
 * others go through FindTag and TagRow, whose rows count from 1 with 0 for an absent word.
 */
#include "core/dictionary/tag_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/tag_code_order.h"
#include "dictionary_test_util.h"

namespace {

std::string TokenAt(int I) { return std::string(TagRow(I).Token); }

// The written code of Token, or "none" when the table does not hold it.
std::string CodeOf(std::string_view Token) {
  const int Row = FindTag(Token);
  if (Row == 0) return "none";
  return WrittenCode(TagRow(Row).Page, TagRow(Row).Low);
}

// Slow reference for FindTag that compares row by row and so does not depend on the sort order.
int ScannedRow(std::string_view Token) {
  for (int I = 1; I <= TagTableSize; ++I)
    if (TokenAt(I) == Token) return I;
  return 0;
}

// Name shapes of the player rows: a surname of at least two letters (So, Vachier-Lagrave), a
// given name written out (Magnus), or a given name or its initial (M, M., Jan-Krzysztof).
bool AllOf(std::string_view S, std::string_view Allowed) {
  return S.find_first_not_of(Allowed) == std::string_view::npos;
}
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
bool IsCapital(char Ch) { return Ch >= 'A' && Ch <= 'Z'; }
// The last character must be a letter, so a name cut off after a hyphen or apostrophe is refused;
// quotes, commas and dots fail the allowed set.
bool IsSurname(std::string_view S) {
  return S.size() >= 2 && IsCapital(S[0]) && AllOf(S, std::string(kLetters) + "'-") &&
         kLetters.find(S.back()) != std::string_view::npos;
}
// The second letter must be lower case, which keeps out single initials and words in capitals.
bool IsGiven(std::string_view S) {
  return S.size() >= 2 && IsCapital(S[0]) && S[1] >= 'a' && S[1] <= 'z' &&
         AllOf(S, std::string(kLetters) + "'-");
}
// A lone capital is enough here and dots are allowed, so M and M. both pass.
bool IsGivenOrInitial(std::string_view S) {
  return !S.empty() && IsCapital(S[0]) && AllOf(S, std::string(kLetters) + "'.-");
}
bool Opens(std::string_view S) { return S.size() > 1 && S.front() == '"'; }
// The size limit refuses a closing quote and bracket standing alone, and it keeps S.size() - 3 in
// HasForm from wrapping below zero.
bool Closes(std::string_view S) { return S.size() > 2 && S.substr(S.size() - 2) == "\"]"; }
bool HasForm(std::string_view S, int Form) {
  switch (Form) {
    case 1: {  // "Surname,Given"]
      if (!Opens(S) || !Closes(S)) return false;
      // Drops the opening quote and the two closing bytes: "Abc,D"] has 8 bytes, so 5 are kept,
      // Abc,D, which the first comma splits into Abc and D.
      const std::string_view Inner = S.substr(1, S.size() - 3);
      const size_t Comma = Inner.find(',');
      return Comma != std::string_view::npos && IsSurname(Inner.substr(0, Comma)) &&
             IsGivenOrInitial(Inner.substr(Comma + 1));
    }
    case 2:
      return Opens(S) && IsSurname(S.substr(1));  // "Surname
    case 3:
      return Opens(S) && Closes(S) && IsSurname(S.substr(1, S.size() - 3));  // "Surname"]
    case 4:
      return Closes(S) && IsGiven(S.substr(0, S.size() - 2));  // Given"]
    case 5:
      return IsSurname(S);  // Surname
  }
  return false;
}

// The closing quote and bracket make another word with its own code: "Moscow is BE, place 89,
// while "Moscow"] is 03 82, page 3 and index 28 of TagLowBytes, so place 3*154 + 28 + 1 = 491.
TEST(TagTable, WorkedCodes) {
  const struct {
    const char* token;
    std::string written;
  } cases[] = {
      {"\"0-1\"]", "\x04"},
      {"\"1-0\"]", "\x05"},
      {"\"1/2-1/2\"]", "\x06"},
      {"\"?\"]", "\x9A"},
      {"[Event", "\xF9"},
      {"[WhiteElo", "\xFF"},
      {"[Date", "\xF7"},
      {"[Round", "\xFC"},
      {"[Result", "\xFB"},
      {"[ECO", "\xF8"},
      {"[Site", "\xFD"},
      {"\"1985.??.??\"]", "\x8B"},
      {"\"B33\"]", "\xA9"},
      {"\"Wijk", "\xC5"},
      {"aan", "\xC8"},
      {"Zee", "\xF4"},
      {"\"Moscow", "\xBE"},
      {"\"Moscow\"]", "\x03\x82"},
      {"\"1927.??.??\"]", "\x03\x1C"},
      {"\"1907.??.??\"]", "\x01\x04"},
      {"\"A04\"]", "\x02\x04"},
      {"(cat.13)", "\x03\x04"},
      {"Open", "\x03\xA1"},
      {"~z162", "\x03\xA2"},
      {"~z200", "\x03\xC8"},
      {"~z255", "\x03\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodeOf(c.token), c.written) << c.token;
}

// Part of a known word does not count: Zee is in the table, Zee"] is not. ~z161 and ~z256 lie just
// outside the fillers' numbers, and a trailing NUL counts as a byte of the word.
TEST(TagTable, WordsThatAreNotInTheTable) {
  const std::string cases[] = {
      "",
      "[event",
      "[Annotator",
      "[PlyCount",
      "\"\"]",
      "Zee\"]",
      "\"Moscow\"",
      "Moskau",
      "~z161",
      "~z256",
      "~z",
      "[Event ",
      std::string("[Event\0", 7),
      std::string("\"Groningen\0", 11),
      std::string("(cat.13)\0", 9),
      "\xFF",
      "\x80[Event",
      std::string(64, 'a'),
      std::string(63, '['),
      std::string(255, '~'),
      std::string(100000, 'Z'),
  };
  for (const auto& c : cases) EXPECT_EQ(FindTag(c), 0) << c.substr(0, 40);
}

TEST(TagTable, CaseMatters) {
  const int Upper = FindTag("Open");
  const int Lower = FindTag("open");
  // Without these two checks a single missing word, as row 0, would differ from the other's row
  // and pass.
  ASSERT_NE(Upper, 0);
  ASSERT_NE(Lower, 0);
  EXPECT_NE(Upper, Lower);
  EXPECT_NE(CodeOf("Open"), CodeOf("open"));
  EXPECT_NE(FindTag("Open\"]"), FindTag("open\"]"));
}

TEST(TagTable, SortedByUnsignedBytesFillersLast) {
  for (int I = 2; I <= TagTableSize; ++I) EXPECT_LT(TokenAt(I - 1), TokenAt(I)) << "row " << I;
  // '~' sorts after the letters, and three-digit numbers sort as they count, so the 94 fillers
  // take rows 523 to 616. Their code places are the same: byte 162 is index 60 of TagLowBytes, and
  // 3*154 + 60 + 1 = 523.
  for (int N = 162; N <= 255; ++N) {
    const int Row = 523 + (N - 162);
    EXPECT_EQ(TokenAt(Row), "~z" + std::to_string(N));
    EXPECT_EQ(TagRow(Row).Page, 3);
    EXPECT_EQ(TagRow(Row).Low, N);
  }
}

TEST(TagTable, CodeOrderGivesCodesAndFillsTheSpace) {
  // Comes first, and as an ASSERT, because the loop indexes TagCodeOrder up to TagTableSize. 616
  // is four pages of 154 codes.
  ASSERT_EQ(std::size(TagCodeOrder), size_t(TagTableSize));
  std::set<std::pair<int, int>> codes;
  for (int K = 1; K <= TagTableSize; ++K) {
    const int Row = FindTag(TagCodeOrder[K - 1]);
    ASSERT_NE(Row, 0) << TagCodeOrder[K - 1];
    EXPECT_EQ(TagRow(Row).Page, (K - 1) / 154) << TagCodeOrder[K - 1];
    EXPECT_EQ(TagRow(Row).Low, TagLowBytes[(K - 1) % 154]) << TagCodeOrder[K - 1];
    codes.insert({TagRow(Row).Page, TagRow(Row).Low});
  }
  EXPECT_EQ(codes.size(), size_t(TagTableSize));
  for (int Page = 0; Page <= 3; ++Page)
    for (const uint8_t Low : TagLowBytes)
      EXPECT_TRUE(codes.count({Page, Low})) << Page << " " << +Low;
}

TEST(TagTable, EveryWordFoundAtItsOwnRow) {
  std::set<std::string> seen;
  for (int I = 1; I <= TagTableSize; ++I) {
    const std::string T = TokenAt(I);
    EXPECT_EQ(FindTag(T), I) << T;
    EXPECT_TRUE(seen.insert(T).second) << "repeated " << T;
    EXPECT_GE(T.size(), 1u);
    EXPECT_LE(T.size(), 63u);
    // The bounds leave out the blank and all page and low bytes of tag codes, so a word's own
    // characters cannot be read as a code.
    for (const char Ch : T) {
      const int B = static_cast<unsigned char>(Ch);
      EXPECT_TRUE(B >= 33 && B <= 126) << T;
    }
  }
}

TEST(TagTable, SearchAgreesWithScanOnNearMisses) {
  std::vector<std::string> probes;
  for (int I = 1; I <= TagTableSize; ++I) {
    const std::string T = TokenAt(I);
    probes.push_back(T + "\x01");
    probes.push_back(T + "\xFF");
    probes.push_back(T.substr(0, T.size() - 1));
    // A changed last byte can land on another row: ~z255 lowered by one is ~z254, a filler, but
    // raised by one it is ~z256, which is absent. The scan decides which answer is right.
    std::string Up = T, Down = T;
    Up.back() = char(Up.back() + 1);
    Down.back() = char(Down.back() - 1);
    probes.push_back(Up);
    probes.push_back(Down);
    probes.push_back(std::string(1, char(0x80 + I % 128)) + T);
  }
  for (const auto& p : probes) EXPECT_EQ(FindTag(p), ScannedRow(p)) << p;
}

// The rows of players' names keep their places in the code order, and each holds a name in
// the form of its place.
TEST(TagTable, PlayerRowsFollowTheirForms) {
  // k is a place in TagCodeOrder, counted from 1, and form is the case of HasForm that the word
  // there must meet. A word put at one of these places has to keep that form.
  const struct {
    int k;
    int form;
  } places[] = {
      {84, 1},  {85, 2},  {91, 2},  {101, 4}, {102, 4}, {109, 4}, {111, 4}, {112, 1}, {113, 4},
      {116, 4}, {117, 4}, {119, 4}, {120, 4}, {121, 4}, {125, 4}, {126, 4}, {135, 4}, {137, 4},
      {140, 4}, {141, 4}, {268, 4}, {269, 4}, {270, 4}, {271, 4}, {272, 4}, {273, 4}, {278, 4},
      {279, 4}, {280, 4}, {281, 4}, {282, 4}, {284, 4}, {285, 4}, {286, 4}, {287, 4}, {288, 4},
      {289, 4}, {290, 4}, {291, 4}, {292, 4}, {293, 4}, {294, 4}, {295, 4}, {296, 4}, {297, 4},
      {298, 4}, {299, 4}, {300, 4}, {301, 4}, {303, 4}, {304, 5}, {305, 4}, {306, 4}, {307, 4},
      {308, 4}, {344, 2}, {398, 3}, {401, 2}, {408, 2}, {417, 4}, {418, 4}, {421, 4}, {422, 4},
      {426, 4}, {430, 4}, {431, 4}, {432, 4}, {433, 5}, {434, 4}, {435, 4}, {436, 4}, {437, 4},
      {439, 5}, {440, 4}, {442, 4}, {445, 4}, {447, 4}, {448, 4}, {449, 4}, {450, 4}, {454, 4},
      {456, 4}, {457, 4}, {458, 4}, {460, 4}, {473, 1}, {474, 1}, {475, 1}, {476, 1}, {479, 1},
      {480, 1}, {481, 1}, {484, 1}, {503, 3}, {504, 2}, {505, 1}, {506, 2}, {507, 3}, {508, 1},
      {509, 1}, {510, 1}, {511, 1}, {521, 1},
  };
  // Shows that HasForm can refuse; a form that let everything through would pass all the places.
  // "C fails for its length, MAGNUS"] for its capital second letter, and the first entry for the
  // blank after its comma.
  const struct {
    const char* text;
    int form;
  } misfits[] = {
      {"\"Carlsen, M\"]", 1}, {"\"Carlsen,M", 1}, {"\"Carlsen,\"]", 1},
      {"\"Carlsen,", 2},      {"\"C", 2},         {"Carlsen\"]", 3},
      {"\"Magnus\"]", 4},     {"M\"]", 4},        {"MAGNUS\"]", 4},
      {"\"Tal", 5},           {"Tal\"]", 5},      {"tal", 5},
  };
  for (const auto& m : misfits) EXPECT_FALSE(HasForm(m.text, m.form)) << m.text;
  ASSERT_EQ(std::size(places), 103u);
  for (const auto& p : places)
    EXPECT_TRUE(HasForm(TagCodeOrder[p.k - 1], p.form)) << p.k << " " << TagCodeOrder[p.k - 1];
}

TEST(TagTable, RowOutsideTheTableIsEmpty) {
  for (const int I : {0, -1, TagTableSize + 1, 100000}) {
    // Asserted before the text is compared, since TokenAt builds a std::string from this pointer,
    // which must not be null.
    ASSERT_NE(TagRow(I).Token, nullptr) << I;
    EXPECT_STREQ(TagRow(I).Token, "") << I;
    EXPECT_EQ(TagRow(I).Page, 0) << I;
    EXPECT_EQ(TagRow(I).Low, 0) << I;
  }
}

}  // namespace
