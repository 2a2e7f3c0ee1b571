#include "unpacker/decode_tag_line.h"

#include <cstring>
#include <string_view>

#include "driver/error_screens.h"
#include "textutil/replace_in_buffer.h"
#include "unpacker/decode_codes.h"

void DecodeTagLine(WorkRec& Work, int G) {
  const TagEntry* Table = Work.TagDecodeTable.get();
  auto TokenOf = [Table](int Row) {
    const char* T = Table[Row - 1].Token;
    return T ? std::string_view(T) : std::string_view();  // a filler row gives only the space
  };
  DecodeCodes(Game(Work, G).TagLine.get(), Work.TagCodeBytes, TokenOf, Work.GameBuf.get(),
              Work.BufSize);
}

void RestoreTagLines(WorkRec& Work) {
  char* Buf = Work.GameBuf.get();
  const size_t Len = strnlen(Buf, Work.BufSize);
  if (Len < 10) FatalError("logic #3365");
  if (Len + 2 > Work.BufSize) FatalError(DecodeOverflowMsg);
  // The space after the last token becomes the section's last line end.
  Buf[Len - 1] = '\r';
  Buf[Len] = '\n';
  Buf[Len + 1] = 0;
  bool Overflow = false;
  while (ReplaceInBuffer("]\r\n[", "] [", Buf, Work.OutBuf.get(), Work.BufSize, &Overflow)) {
  }
  if (Overflow) FatalError(DecodeOverflowMsg);
}
