#include <string>
#include <vector>

#include "core/dictionary/packed_format.h"
#include "core/codec/continuation_records.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "core/packer/any_pgn_game.h"

namespace {

struct Found {
  size_t Begin, End;
  int64_t FirstLine;
  bool operator==(const Found&) const = default;
};

// The games of Input, given first up to Cut and then whole.
std::vector<Found> GamesOf(std::string_view Input, size_t Cut) {
  std::vector<Found> Games;
  GameScanRec Scan;
  GameTextRec G;
  size_t Have = Cut;
  for (;;) {
    const GameScan R = NextGameText(Input.substr(0, Have), Have == Input.size(), Scan, G);
    if (R == GameScan::End) return Games;
    if (R == GameScan::NeedMore) {
      if (Have == Input.size()) PropertyFailed("more input asked for at the input's end");
      Have = Input.size();
      continue;
    }
    if (G.Begin >= G.End || G.End > Have) PropertyFailed("a game outside the input");
    if (!Games.empty() && G.Begin < Games.back().End) PropertyFailed("games overlap");
    if (!Games.empty() && G.FirstLine <= Games.back().FirstLine) PropertyFailed("line numbers go back");
    Games.push_back({G.Begin, G.End, G.FirstLine});
  }
}

}  // namespace

// The bytes as a PGN file, through the reader of any PGN: the games found do not depend on
// where the input is cut between two calls, and each game packs within the limits or is set
// aside with a reason and a line of its own.
void FuzzAnyPgn(std::string_view Input) {
  const std::vector<Found> Whole = GamesOf(Input, Input.size());
  if (GamesOf(Input, Input.size() / 2) != Whole) PropertyFailed("a cut input gives other games");
  PackWorkRec Work;
  for (const Found& F : Whole) {
    for (const bool Strip : {false, true}) {
      GameRec Rec;
      GameRejectRec Why;
      const std::string_view Text = Input.substr(F.Begin, F.End - F.Begin);
      if (PackGameText(Text, F.FirstLine, Strip, Work, Rec, Why)) {
        for (const char* S : {Rec.TagLine.get(), Rec.MoveLine.get()}) {
          if (S && std::string_view(S).size() > size_t(MaxPackedSection)) {
            PropertyFailed("a packed section over the limit");
          }
        }
        // A long game's continuation records are within the limit and known by their start.
        if (Rec.More) {
          for (const std::string& T : *Rec.More) {
            if (T.size() > size_t(MaxPackedSection) || !BeginsContinuationRecord(T))
              PropertyFailed("a continuation record over the limit or not known as one");
          }
        }
      } else if (Why.Reason.empty() || Why.LineNo < F.FirstLine) {
        PropertyFailed("a game set aside without its reason or line");
      }
    }
  }
}
