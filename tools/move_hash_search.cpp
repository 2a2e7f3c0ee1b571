// Draws multipliers for the move hash (MoveHashSlot in src/codec/quick_find_move.h) and prints
// each that beats the best so far: the moves are put in in code order as the table is built,
// and a multiplier is judged by how many moves of the given games then lie away from the slot
// their key points at. Judge it on games other than the bench file's, then check that file.
//
//   g++ -O2 -std=c++20 tools/move_hash_search.cpp -o /tmp/move_hash_search
//   /tmp/move_hash_search src/dictionary/move_code_order.h COUNT GAMES.pgn...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int SlotBits = 12;  // MoveHashRec::SlotBits
constexpr size_t Slots = size_t(1) << SlotBits;

struct MoveRec {
  uint64_t Key;  // MoveWordKey
  double Count;  // in the games
};

uint64_t KeyOf(const std::string& W) {
  uint64_t K = uint64_t(W.size()) << 56;
  for (size_t I = 0; I < W.size() && I < 7; ++I) K |= uint64_t(uint8_t(W[I])) << (8 * I);
  return K;
}

// The moves in code order: every quoted word of the header's array.
std::vector<std::string> CodeOrder(const char* Header) {
  std::ifstream F(Header);
  std::stringstream S;
  S << F.rdbuf();
  const std::string Text = S.str();
  std::vector<std::string> Moves;
  const std::regex Quoted("\"([^\"]+)\"");
  const size_t From = Text.find('{');
  for (std::sregex_iterator I(Text.begin() + long(From), Text.end(), Quoted), E; I != E; ++I)
    Moves.push_back((*I)[1]);
  return Moves;
}

// How often each word of the games' move text comes, move numbers left out.
std::map<std::string, double> WordCounts(char** Files, int N) {
  std::map<std::string, double> Counts;
  for (int I = 0; I < N; ++I) {
    std::ifstream F(Files[I], std::ios::binary);
    std::string Line;
    while (std::getline(F, Line)) {
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      if (Line.empty() || Line[0] == '[') continue;
      std::istringstream Words(Line);
      std::string W;
      while (Words >> W) {
        size_t At = 0;
        while (At < W.size() && (isdigit(uint8_t(W[At])) || W[At] == '.')) ++At;
        if (At > 0 && W.find('.') != std::string::npos && W.find('.') < At) W = W.substr(At);
        if (!W.empty()) Counts[W] += 1;
      }
    }
  }
  return Counts;
}

// The moves' occurrences away from home, or more than Limit once that is passed.
double AwayFromHome(const std::vector<MoveRec>& Moves, uint64_t M, double Limit) {
  static std::vector<uint32_t> Mark(Slots);
  static uint32_t Round = 0;
  ++Round;
  double Away = 0;
  for (const MoveRec& R : Moves) {
    size_t S = size_t((R.Key * M) >> (64 - SlotBits));
    if (Mark[S] == Round) {
      while (Mark[S] == Round) S = (S + 1) & (Slots - 1);
      Away += R.Count;
      if (Away > Limit) return Away;
    }
    Mark[S] = Round;
  }
  return Away;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s move_code_order.h COUNT GAMES.pgn...\n", argv[0]);
    return 2;
  }
  const std::map<std::string, double> Counts = WordCounts(argv + 3, argc - 3);
  std::vector<MoveRec> Moves;
  for (const std::string& W : CodeOrder(argv[1])) {
    const auto It = Counts.find(W);
    Moves.push_back({KeyOf(W), It == Counts.end() ? 0 : It->second});
  }
  const uint64_t Golden = 0x9E3779B97F4A7C15ull;
  double Best = AwayFromHome(Moves, Golden, 1e300);
  std::printf("%zu moves; golden ratio's constant: %.0f away from home\n", Moves.size(), Best);
  std::mt19937_64 Draw(12345);
  for (long I = 0, N = std::atol(argv[2]); I < N; ++I) {
    const uint64_t M = Draw() | 1;
    const double Away = AwayFromHome(Moves, M, Best);
    if (Away < Best) {
      Best = Away;
      std::printf("draw %ld: 0x%016llX, %.0f away from home\n", I, (unsigned long long)M, Away);
    }
  }
  return 0;
}
