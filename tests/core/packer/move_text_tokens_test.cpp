#include "core/packer/move_text_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// The tokens of Lines scanned one after the other, each as kind letter, depth and text:
// W word, O "{", T comment text, C "}", L ";" comment, V "(", X ")", S stray.
std::string Tokens(std::initializer_list<std::string_view> Lines) {
  std::string Out;
  MoveTextStateRec State;
  for (const std::string_view Line : Lines) {
    ScanMoveTextLine(Line, State, [&](MoveToken Kind, std::string_view Text, uint32_t Depth) {
      Out += "WOTCLVXS"[int(Kind)];
      Out += std::to_string(Depth);
      (Out += '<') += Text;
      Out += "> ";
      return true;
    });
    Out += "| ";
  }
  return Out;
}

// Every byte that ends a word does, right against it, and no other byte does: a word runs on
// over dots, quotes, "[", "$", "%" and bytes above 127.
TEST(ScanMoveTextLine, EndsWordsAtEachStopByte) {
  const struct {
    std::initializer_list<std::string_view> Lines;
    std::string_view Want;
  } Cases[] = {
      {{"1.e4\te5\v2.Nf3\fNc6\x1a"
        "1-0"},
       "W0<1.e4> W0<e5> W0<2.Nf3> W0<Nc6> W0<1-0> | "},
      {{"e4{a b}e5(d4)Nf3;x y"},
       "W0<e4> O0<{> T0<a b> C0<}> W0<e5> V0<(> W1<d4> X0<)> W0<Nf3> L0<;x y> | "},
      {{"e4}x)y"}, "W0<e4> S0<}> W0<x> S0<)> W0<y> | "},
      {{"a.b\"c[d$1%e\xe9\x80z"}, "W0<a.b\"c[d$1%e\xe9\x80z> | "},
      {{"e4 {open", "still} e5"}, "W0<e4> O0<{> T0<open> | T0<still> C0<}> W0<e5> | "},
      {{"( (e4) Nf3"}, "V0<(> V1<(> W2<e4> X1<)> W1<Nf3> | "},
      {{"e4\x00"
        "e5"sv},
       "W0<e4\x00"
       "e5> | "sv},
  };
  for (const auto& C : Cases) EXPECT_EQ(Tokens(C.Lines), C.Want) << *C.Lines.begin();
}

}  // namespace
