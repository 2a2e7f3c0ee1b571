// Draws multipliers for the move hash (MoveHashSlot in src/core/codec/quick_find_move.h) and prints
// each that beats the best so far: the moves are put in in code order as the table is built,
// and a multiplier is judged by how many moves of the given games then lie away from the slot
// their key points at. Judge it on games other than the bench file's, then check that file.
//
//   build/bench/move_hash_search COUNT GAMES.pgn...   (built with the program, as io_floor is)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/quick_find_move.h"
#include "core/dictionary/move_code_order.h"

namespace {

constexpr int SlotBits = MoveHashRec::SlotBits;
constexpr size_t Slots = MoveHashRec::Slots;

struct MoveRec {
  uint64_t Key;  // MoveWordKey
  double Count;  // in the games
};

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
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s COUNT GAMES.pgn...\n", argv[0]);
    return 2;
  }
  const std::map<std::string, double> Counts = WordCounts(argv + 2, argc - 2);
  std::vector<MoveRec> Moves;  // in code order, as the table is built
  for (const std::string_view W : MoveCodeOrder) {
    const auto It = Counts.find(std::string(W));
    Moves.push_back({MoveWordKey(W.data(), W.size()), It == Counts.end() ? 0 : It->second});
  }
  const uint64_t Golden = 0x9E3779B97F4A7C15ull;
  double Best = AwayFromHome(Moves, Golden, 1e300);
  std::printf("%zu moves; golden ratio's constant: %.0f away from home\n", Moves.size(), Best);
  std::mt19937_64 Draw(12345);
  for (long I = 0, N = std::atol(argv[1]); I < N; ++I) {
    const uint64_t M = Draw() | 1;
    const double Away = AwayFromHome(Moves, M, Best);
    if (Away < Best) {
      Best = Away;
      std::printf("draw %ld: 0x%016llX, %.0f away from home\n", I, (unsigned long long)M, Away);
    }
  }
  return 0;
}
