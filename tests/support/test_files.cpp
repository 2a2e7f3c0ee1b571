#include "support/test_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string Pattern = (fs::temp_directory_path() / "vorlane-test-XXXXXX").string();
  if (!mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
  Path = Pattern;
}

TempDir::~TempDir() {
  std::error_code Ignored;
  fs::remove_all(Path, Ignored);
}

std::string ReadWholeFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

void WriteWholeFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), std::streamsize(Bytes.size()));
}

bool PathExists(const std::string& Path) { return fs::exists(Path); }

std::string PgnExtract() {
  for (const char* P :
       {"/usr/bin/pgn-extract", "/usr/games/pgn-extract", "/usr/local/bin/pgn-extract"})
    if (PathExists(P)) return P;
  return "";
}

std::string CorpusFile(const std::string& Relative) {
  return std::string(VORLANE_CORPUS_DIR) + "/" + Relative;
}

bool CorpusAvailable() { return fs::is_directory(std::string(VORLANE_CORPUS_DIR) + "/clean"); }

bool CorpusRequired() {
  const char* V = std::getenv("VORLANE_REQUIRE_CORPUS");
  return V && std::string(V) == "1";
}

std::set<std::string> NamesIn(const std::string& Folder) {
  std::set<std::string> Names;
  for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.insert(E.path().filename());
  return Names;
}
