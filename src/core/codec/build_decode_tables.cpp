#include "core/codec/build_decode_tables.h"

#include <string_view>
#include <utility>


namespace {

template <typename Row>
bool ComesBefore(const Row& A, const Row& B) {
  return A.Page < B.Page || (A.Page == B.Page && A.Low < B.Low);
}

// Quicksort on a copied middle pivot; the loop ends as soon as the indices meet.
template <typename Row>
void SortRows(Row* Table, int Lo, int Hi) {
  int I = Lo;
  int J = Hi;
  const Row Pivot = Table[(Lo + Hi) / 2 - 1];
  do {
    while (ComesBefore(Table[I - 1], Pivot)) ++I;
    while (ComesBefore(Pivot, Table[J - 1])) --J;
    if (I <= J) {
      std::swap(Table[I - 1], Table[J - 1]);
      ++I;
      --J;
    }
  } while (I < J);
  if (Lo < J) SortRows(Table, Lo, J);
  if (I < Hi) SortRows(Table, I, Hi);
}

// Copies the dictionary rows, then gives every byte value that is not a code low byte four
// filler rows (pages 0 to 3), so that every code has exactly one row. Empty, or the fault of
// the dictionary that the table shows.
template <typename Row, typename RowOf>
std::string_view FillTable(Row* Table, int DictRows, RowOf DictRow, Row Filler) {
  ByteSet CodeBytes;
  for (int I = 1; I <= DictRows; ++I) {
    Table[I - 1] = DictRow(I);
    CodeBytes.set(Table[I - 1].Low);
  }
  int Page = 3;
  int Low = 0;
  for (int I = DictRows + 1; I <= DecodeTableRows; ++I) {
    if (++Page > 3) Page = 0;
    if (Page == 0) {
      ++Low;
      while (Low <= 255 && CodeBytes[size_t(Low)]) ++Low;
      // Only a dictionary that does not fill its code space exactly runs out of bytes.
      if (Low > 255) return CodePastPageFault;
    }
    Table[I - 1] = Filler;
    Table[I - 1].Low = uint8_t(Low);
    Table[I - 1].Page = uint8_t(Page);
  }
  SortRows(Table, 1, DecodeTableRows);
  // The decoders find a code's row by arithmetic alone.
  for (int K = 1; K <= DecodeTableRows; ++K)
    if (CodeRow(Table[K - 1].Page, Table[K - 1].Low) != unsigned(K)) return CodeOutOfOrderFault;
  return {};
}

}  // namespace

void SortByCode(TagEntry* Table, int Lo, int Hi) { SortRows(Table, Lo, Hi); }
void SortByCode(MoveEntry* Table, int Lo, int Hi) { SortRows(Table, Lo, Hi); }

std::string_view BuildDecodeTables(DecodeTablesRec& Tables) {
  const std::string_view Tags =
      FillTable(Tables.TagDecodeTable.get(), TagTableSize, TagRow, TagEntry{nullptr, 0, 0});
  if (!Tags.empty()) return Tags;
  return FillTable(Tables.MoveDecodeTable.get(), MoveTableSize, MoveRow, MoveEntry{{}, 0, 0});
}
