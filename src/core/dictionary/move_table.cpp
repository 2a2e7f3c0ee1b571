#include "core/dictionary/move_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/dictionary/code_bytes.h"
#include "core/dictionary/move_code_order.h"

namespace {

constexpr int kMaxMoveLen = 7;

static_assert(std::size(MoveCodeOrder) == MoveTableSize);
static_assert(MoveLowBytes.size() * 4 == MoveTableSize, "every move code belongs to one move");

constexpr std::string_view TokenOf(const MoveEntry& Row) {
  return {Row.Token, std::char_traits<char>::length(Row.Token)};
}

// Rows in table order: each move with the code of its place in the code-order list, sorted by
// token (string_view compares bytes as unsigned values, a prefix first).
constexpr std::array<MoveEntry, MoveTableSize> SortedMoveRows() {
  std::array<MoveEntry, MoveTableSize> Rows{};
  for (int K = 1; K <= MoveTableSize; ++K) {
    const std::string_view Token = MoveCodeOrder[K - 1];
    MoveEntry& Row = Rows[K - 1];
    for (size_t I = 0; I < Token.size() && I < sizeof Row.Token - 1; ++I) Row.Token[I] = Token[I];
    const TokenCode Code = CodeNumber(K, MoveLowBytes);
    Row.Page = Code.Page;
    Row.Low = Code.Low;
  }
  std::sort(Rows.begin(), Rows.end(),
            [](const MoveEntry& A, const MoveEntry& B) { return TokenOf(A) < TokenOf(B); });
  return Rows;
}

constexpr auto kRows = SortedMoveRows();

// Every move fits its row, is made of characters move text may hold, and appears once.
constexpr bool RowsAreSound() {
  for (int K = 0; K < MoveTableSize; ++K) {
    const std::string_view Move = MoveCodeOrder[K];
    if (Move.empty() || Move.size() > kMaxMoveLen) return false;
    for (const char Ch : Move)
      if (Ch == ' ' || !InMoveAlphabet(static_cast<unsigned char>(Ch))) return false;
  }
  for (int I = 1; I < MoveTableSize; ++I)
    if (!(TokenOf(kRows[I - 1]) < TokenOf(kRows[I]))) return false;
  return true;
}
static_assert(RowsAreSound(), "the move list holds a bad or repeated move");

// A word of up to 7 bytes as one number: its bytes big-endian, padded with zero bytes, and
// its length in the lowest byte. Two such numbers compare as the words do in table order
// (the length only parts words that a zero byte would otherwise make look equal).
constexpr uint64_t KeyOf(std::string_view Token) {
  uint64_t Key = 0;
  for (size_t I = 0; I < 7; ++I)
    Key = Key << 8 | (I < Token.size() ? static_cast<unsigned char>(Token[I]) : 0u);
  return Key << 8 | Token.size();
}

constexpr std::array<uint64_t, MoveTableSize> RowKeys() {
  std::array<uint64_t, MoveTableSize> Keys{};
  for (int I = 0; I < MoveTableSize; ++I) Keys[I] = KeyOf(TokenOf(kRows[I]));
  return Keys;
}

constexpr auto kKeys = RowKeys();

constexpr MoveEntry kNoRow{};

}  // namespace

// An index outside 1..872 gives an empty row with the code 0 0, which no move has.
const MoveEntry& MoveRow(int I) {
  if (I < 1 || I > MoveTableSize) return kNoRow;
  return kRows[I - 1];
}

int FindMove(std::string_view Token) {
  if (Token.empty() || Token.size() > kMaxMoveLen) return 0;
  const uint64_t Key = KeyOf(Token);
  int Lo = 1;
  int Hi = MoveTableSize;
  int Previous = 0;
  for (;;) {
    const int Mid = (Lo + Hi) / 2;
    if (Mid == Previous) return 0;
    Previous = Mid;
    const uint64_t RowKey = kKeys[Mid - 1];
    if (Key == RowKey) return Mid;
    if (Key < RowKey)
      Hi = std::max(Mid - 1, 1);
    else
      Lo = std::min(Mid + 1, MoveTableSize);
  }
}
