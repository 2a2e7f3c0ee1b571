#include "core/dictionary/tag_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/tag_code_order.h"

namespace {

// The word buffer of a tag line holds 63 characters; no row is longer.
constexpr size_t kMaxTagLen = 63;

static_assert(std::size(TagCodeOrder) == TagTableSize);
static_assert(TagLowBytes.size() * 4 == TagTableSize, "every tag code belongs to one word");

constexpr std::string_view TokenOf(const TagEntry& Row) { return Row.Token; }

// Rows in table order: each word with the code of its place in the code-order list, sorted by
// token (string_view compares bytes as unsigned values, a prefix first).
constexpr std::array<TagEntry, TagTableSize> SortedTagRows() {
  std::array<TagEntry, TagTableSize> Rows{};
  for (int K = 1; K <= TagTableSize; ++K) {
    const TokenCode Code = CodeNumber(K, TagLowBytes);
    Rows[K - 1] = {TagCodeOrder[K - 1], Code.Low, Code.Page};
  }
  std::sort(Rows.begin(), Rows.end(),
            [](const TagEntry& A, const TagEntry& B) { return TokenOf(A) < TokenOf(B); });
  return Rows;
}

constexpr auto kRows = SortedTagRows();

// Every word holds only bytes 33 to 126 (no blank), fits the word buffer, and appears once.
constexpr bool RowsAreSound() {
  for (const char* Word : TagCodeOrder) {
    const std::string_view Token = Word;
    if (Token.empty() || Token.size() > kMaxTagLen) return false;
    for (const char Ch : Token) {
      const int B = static_cast<unsigned char>(Ch);
      if (B < 33 || B > 126) return false;
    }
  }
  for (int I = 1; I < TagTableSize; ++I)
    if (!(TokenOf(kRows[I - 1]) < TokenOf(kRows[I]))) return false;
  return true;
}
static_assert(RowsAreSound(), "the tag list holds a bad or repeated word");

constexpr std::array<std::string_view, TagTableSize> RowTokens() {
  std::array<std::string_view, TagTableSize> Tokens{};
  for (int I = 0; I < TagTableSize; ++I) Tokens[I] = kRows[I].Token;
  return Tokens;
}

constexpr auto kTokens = RowTokens();

// The first 8 bytes of a word as a big-endian number, padded with zero bytes. Where two
// prefixes differ they order the words as the whole words do; only equal prefixes need the
// rest compared.
constexpr uint64_t PrefixOf(std::string_view Token) {
  uint64_t Key = 0;
  for (size_t I = 0; I < 8; ++I)
    Key = Key << 8 | (I < Token.size() ? static_cast<unsigned char>(Token[I]) : 0u);
  return Key;
}

constexpr std::array<uint64_t, TagTableSize> RowPrefixes() {
  std::array<uint64_t, TagTableSize> Prefixes{};
  for (int I = 0; I < TagTableSize; ++I) Prefixes[I] = PrefixOf(kTokens[I]);
  return Prefixes;
}

constexpr auto kPrefixes = RowPrefixes();

// Token against row I (0-based) in table order: negative, zero or positive.
inline int CompareWithRow(std::string_view Token, uint64_t Prefix, int I) {
  if (Prefix != kPrefixes[I]) return Prefix < kPrefixes[I] ? -1 : 1;
  return Token.compare(kTokens[I]);
}

constexpr TagEntry kNoRow{"", 0, 0};

}  // namespace

// An index outside 1..616 gives an empty row with the code 0 0, which no word has.
const TagEntry& TagRow(int I) {
  if (I < 1 || I > TagTableSize) return kNoRow;
  return kRows[I - 1];
}

int FindTag(std::string_view Token) {
  if (Token.empty() || Token.size() > kMaxTagLen) return 0;
  const uint64_t Prefix = PrefixOf(Token);
  int Lo = 1;
  int Hi = TagTableSize;
  int Previous = 0;
  for (;;) {
    const int Mid = (Lo + Hi) / 2;
    if (Mid == Previous) return 0;
    Previous = Mid;
    const int Order = CompareWithRow(Token, Prefix, Mid - 1);
    if (Order == 0) return Mid;
    if (Order < 0)
      Hi = std::max(Mid - 1, 1);
    else
      Lo = std::min(Mid + 1, TagTableSize);
  }
}
