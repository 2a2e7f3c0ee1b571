#include "unpacker/decode_tag_line.h"

#include <cstring>

#include "driver/error_screens.h"
#include "unpacker/decode_codes.h"

void DecodeTagLine(WorkRec& Work, int G) {
  const TagEntry* Table = Work.TagDecodeTable.get();
  auto AppendToken = [Table](int Row, char* Dst, uint32_t Room) -> uint32_t {
    const char* T = Table[Row - 1].Token;  // a filler row gives only the space
    const size_t L = T ? std::strlen(T) : 0;
    if (L + 1 > Room) FatalError(DecodeOverflowMsg);
    if (L) std::memcpy(Dst, T, L);
    Dst[L] = ' ';
    return uint32_t(L + 1);
  };
  DecodeCodes(Game(Work, G).TagLine.get(), Work.TagCodeBytes, AppendToken, Work.GameBuf.get(),
              Work.BufSize);
}

// Every "] [" becomes "]" CR LF "[": the leftmost first, again and again, as a replacement in
// place would do. A replacement never makes a new occurrence and occurrences never overlap,
// so one pass from the left gives the same text; it is built in OutBuf and copied back.
void RestoreTagLines(WorkRec& Work) {
  char* Buf = Work.GameBuf.get();
  char* Out = Work.OutBuf.get();
  const size_t Cap = Work.BufSize;
  const size_t Len = strnlen(Buf, Cap);
  if (Len < 10) FatalError("logic #3365");
  if (Len + 2 > Cap) FatalError(DecodeOverflowMsg);
  // The space after the last token becomes the section's last line end.
  Buf[Len - 1] = '\r';
  Buf[Len] = '\n';
  Buf[Len + 1] = 0;
  const size_t End = Len + 1;
  size_t I = 0, O = 0;
  for (;;) {
    const void* Found = std::memchr(Buf + I, ']', End - I);
    const size_t Next = Found ? size_t(static_cast<const char*>(Found) - Buf) : End;
    if (O + (Next - I) + 4 >= Cap) FatalError(DecodeOverflowMsg);
    std::memcpy(Out + O, Buf + I, Next - I);
    O += Next - I;
    I = Next;
    if (I == End) break;
    if (I + 2 < End && Buf[I + 1] == ' ' && Buf[I + 2] == '[') {
      std::memcpy(Out + O, "]\r\n[", 4);
      O += 4;
      I += 3;
    } else {
      Out[O++] = ']';
      I += 1;
    }
  }
  Out[O] = 0;
  std::memcpy(Buf, Out, O + 1);
}
