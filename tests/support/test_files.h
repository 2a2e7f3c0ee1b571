#pragma once
// Temporary folders, whole-file reads and writes, and the shared corpus.
#include <set>
#include <string>

// A fresh empty folder under the system's temporary directory, removed by the destructor.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path;
  std::string operator/(const std::string& Name) const { return Path + "/" + Name; }
};

std::string ReadWholeFile(const std::string& Path);
void WriteWholeFile(const std::string& Path, const std::string& Bytes);
bool PathExists(const std::string& Path);
// The names in a folder (without "." and ".."), so a test can see what a run left there.
std::set<std::string> NamesIn(const std::string& Folder);

// Path of the installed pgn-extract (Debian puts it under /usr/games), or "" when absent.
std::string PgnExtract();

// Path of a file of the shared corpus (relative to its root, e.g. "clean/x.pgn").
std::string CorpusFile(const std::string& Relative);
// True when the corpus is there. When it is absent, tests skip visibly, unless the
// environment sets VORLANE_REQUIRE_CORPUS=1 (CI), which makes them fail.
bool CorpusAvailable();

// Skips (or, under VORLANE_REQUIRE_CORPUS, fails) the current test when the corpus is absent.
#define REQUIRE_CORPUS()                                                              \
  do {                                                                                \
    if (!CorpusAvailable()) {                                                         \
      if (CorpusRequired()) FAIL() << "corpus required but absent: " << CorpusFile(""); \
      GTEST_SKIP() << "corpus absent: " << CorpusFile("");                            \
    }                                                                                 \
  } while (0)
bool CorpusRequired();
