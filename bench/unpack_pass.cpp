// The unpack pass in-process on the 4000-game corpus file, packed once in the setup; the rate
// is in bytes of PGN output.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "menu/run/menu_unpack_run.h"
#include "menu/run/menu_pack_run.h"
#include "platform/console_window.h"
#include "menu/settings/run_rec.h"

namespace fs = std::filesystem;

namespace {

struct BenchFiles {
  fs::path Dir;
  std::string Packed, Pgn;
  bool Ready = false;
};

// Short names: the settings record holds 63 characters of a file name.
BenchFiles& Files() {
  static BenchFiles F = [] {
    BenchFiles B;
    B.Dir = fs::temp_directory_path() / ("vorlane-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(B.Dir);
    B.Packed = (B.Dir / "g.vrz").string();
    B.Pgn = (B.Dir / "g.pgn").string();
    const std::string Source = std::string(VORLANE_CORPUS_DIR) + "/bench/games4000.pgn";
    if (!fs::exists(Source)) return B;
    fs::copy_file(Source, B.Dir / "in.pgn", fs::copy_options::overwrite_existing);
    UseMemoryConsole("", nullptr);
    vorlane::PackWork Work;
    RunRec Run{};
    Run.PgnInput = (B.Dir / "in.pgn").string();
    Run.PackedOutput = B.Packed;
    Run.Mode = ModePack;
    PackRun(Work, Run);
    B.Ready = fs::exists(B.Packed);
    return B;
  }();
  return F;
}

void UnpackPass(benchmark::State& State) {
  BenchFiles& F = Files();
  if (!F.Ready) {
    State.SkipWithError("corpus file bench/games4000.pgn not found");
    return;
  }
  UseMemoryConsole("", nullptr);
  for (auto _ : State) {
    vorlane::UnpackWork Work;
    RunRec Run{};
    Run.PackedInput = F.Packed;
    Run.PgnOutput = F.Pgn;
    Run.Mode = ModeUnpack;
    UnpackRun(Work, Run);
  }
  const auto Bytes = int64_t(fs::file_size(F.Pgn));
  State.SetBytesProcessed(int64_t(State.iterations()) * Bytes);
  State.counters["pgn_bytes"] = double(Bytes);
  State.counters["packed_bytes"] = double(fs::file_size(F.Packed));
}

}  // namespace

BENCHMARK(UnpackPass)->Unit(benchmark::kMillisecond);
