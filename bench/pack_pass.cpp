// The pack pass over a 4000-game collection as the menu runs it: read, pack and write, in MB/s
// of PGN input.
// The collection is VORLANE_CORPUS_DIR/bench/games4000.pgn (the environment variable of that
// name overrides the built-in corpus folder).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/codec/pack_work_rec.h"
#include "core/packer/pack_pass.h"
#include "core/packer/read_any_pgn.h"

namespace fs = std::filesystem;

namespace {

std::string CorpusDir() {
  const char* Env = std::getenv("VORLANE_CORPUS_DIR");
  return Env && *Env ? Env : VORLANE_CORPUS_DIR;
}

void BM_PackPass(benchmark::State& State) {
  const fs::path Source = fs::path(CorpusDir()) / "bench" / "games4000.pgn";
  if (!fs::exists(Source)) {
    State.SkipWithError(("no " + Source.string()).c_str());
    return;
  }
  const fs::path Dir = fs::temp_directory_path() / ("vorlane-bench-" + std::to_string(getpid()));
  fs::create_directories(Dir);
  fs::copy_file(Source, Dir / "trial.txt", fs::copy_options::overwrite_existing);
  const fs::path Before = fs::current_path();
  fs::current_path(Dir);
  int32_t Games = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto Work = std::make_unique<PackWorkRec>();
    State.ResumeTiming();
    InitPackWorkRec(*Work);
    TextFile In, Out;
    OpenForReading(In, "trial.txt");
    // As the menu runs it: the games kept in written form, as the file will hold them, in
    // room for half the input made at once.
    std::string Packed;
    Packed.reserve(size_t(fs::file_size("trial.txt")) / 2);
    AnyReadStart From;
    From.Rules = StrictRules;
    From.Volume = &Packed;
    const PassEnd Read = ReadAnyPgn(In, *Work, From, AnyReadHooks{}).Read;
    CloseFile(In);
    OpenForWriting(Out, "trial.vrz");
    const PassEnd Written = WritePackedVolume(Packed, Read.Games, Out);
    CloseFile(Out);
    Games = Read && Written ? Read.Games : -1;
    State.PauseTiming();
    Work.reset();
    State.ResumeTiming();
  }
  if (Games != 4000) State.SkipWithError("the collection did not pack to 4000 games");
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(fs::file_size(Source)));
  fs::current_path(Before);
  fs::remove_all(Dir);
}
BENCHMARK(BM_PackPass)->Unit(benchmark::kMillisecond);

}  // namespace
