// A plain first coding of the extra tag, to be made compact: fields one after the other, text
// with every byte outside the safe set written as "~" and two hex digits.
#include "codec/annotation_tag.h"

#include <cstdint>

namespace {

constexpr size_t MaxLine = 255;
constexpr char Hex[] = "0123456789ABCDEF";

bool Safe(unsigned char C) {
  return C > 32 && C < 127 && C != '"' && C != '\\' && C != '[' && C != ']' && C != '\'' &&
         C != '~';
}

void AppendText(std::string& Out, std::string_view Text) {
  for (const char Ch : Text) {
    const auto C = static_cast<unsigned char>(Ch);
    if (Safe(C)) {
      Out += Ch;
    } else {
      Out += '~';
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
  Out += '\'';
}

void AppendField(std::string& Out, char Kind, uint32_t N, std::string_view Text, bool WithText) {
  Out += Kind;
  Out += std::to_string(N);
  Out += '.';
  if (WithText) AppendText(Out, Text);
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

bool ReadNumber(std::string_view Data, size_t& P, uint32_t& N) {
  uint64_t V = 0;
  const size_t Start = P;
  while (P < Data.size() && Data[P] >= '0' && Data[P] <= '9' && P - Start < 9)
    V = V * 10 + uint64_t(Data[P++] - '0');
  if (P == Start || P >= Data.size() || Data[P] != '.') return false;
  ++P;
  N = uint32_t(V);
  return true;
}

bool ReadText(std::string_view Data, size_t& P, std::string& Text) {
  Text.clear();
  while (P < Data.size() && Data[P] != '\'') {
    if (Data[P] != '~') {
      Text += Data[P++];
      continue;
    }
    if (P + 2 >= Data.size()) return false;
    const int H = HexValue(Data[P + 1]), L = HexValue(Data[P + 2]);
    if (H < 0 || L < 0) return false;
    Text += char(H * 16 + L);
    P += 3;
  }
  if (P >= Data.size()) return false;
  ++P;
  return true;
}

}  // namespace

std::vector<std::string> AnnotationTagLines(const GameAnnotations& A) {
  std::vector<std::string> Lines;
  if (!HasAnnotations(A)) return Lines;
  std::string Data;
  if (A.FirstMove != 1) AppendField(Data, 'S', A.FirstMove, {}, false);
  if (A.BlackFirst) Data += 'B';
  if (A.UnknownResult) Data += 'U';
  for (const ExactTagValueRec& T : A.ExactTags) AppendField(Data, 'T', T.Index, T.Value, true);
  for (const MoveSpellingRec& M : A.Spellings) AppendField(Data, 'M', M.Ply, M.Text, true);
  if (!A.Interludes.empty()) AppendField(Data, 'N', uint32_t(A.Interludes.size()), {}, false);
  for (size_t K = 0; K < A.Interludes.size(); ++K)
    if (!A.Interludes[K].empty()) AppendField(Data, 'I', uint32_t(K), A.Interludes[K], true);
  const std::string Head = "[" + std::string(AnnotationTagName) + " \"";
  const size_t Room = MaxLine - Head.size() - 2;
  for (size_t P = 0; P < Data.size(); P += Room)
    Lines.push_back(Head + Data.substr(P, Room) + "\"]");
  return Lines;
}

bool ReadAnnotations(std::string_view Data, GameAnnotations& A) {
  A = GameAnnotations{};
  size_t P = 0;
  while (P < Data.size()) {
    const char Kind = Data[P++];
    uint32_t N = 0;
    std::string Text;
    switch (Kind) {
      case 'B': A.BlackFirst = true; break;
      case 'U': A.UnknownResult = true; break;
      case 'S':
        if (!ReadNumber(Data, P, N) || N == 0) return false;
        A.FirstMove = N;
        break;
      case 'T':
        if (!ReadNumber(Data, P, N) || !ReadText(Data, P, Text)) return false;
        A.ExactTags.push_back({N, Text});
        break;
      case 'M':
        if (!ReadNumber(Data, P, N) || !ReadText(Data, P, Text)) return false;
        A.Spellings.push_back({N, Text});
        break;
      case 'N':
        if (!ReadNumber(Data, P, N) || N > 100000) return false;
        A.Interludes.assign(N, std::string());
        break;
      case 'I':
        if (!ReadNumber(Data, P, N) || N >= A.Interludes.size() || !ReadText(Data, P, Text))
          return false;
        A.Interludes[N] = Text;
        break;
      default: return false;
    }
  }
  return true;
}
