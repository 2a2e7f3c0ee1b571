#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/console_window.h"
#include "platform/dialog_window.h"
#include "platform/process_end.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace {
struct ProgramEnd {
  int Code;
};

void ThrowEnd(int Code) { throw ProgramEnd{Code}; }

std::string& ScratchPath() {
  static std::string Path;
  return Path;
}

std::vector<int> OpenDescriptors() {
  std::vector<int> Fds;
  DIR* D = opendir("/proc/self/fd");
  if (!D) return Fds;
  const int Own = dirfd(D);
  while (const dirent* E = readdir(D)) {
    if (E->d_name[0] == '.') continue;
    const int Fd = std::atoi(E->d_name);
    if (Fd != Own) Fds.push_back(Fd);
  }
  closedir(D);
  std::sort(Fds.begin(), Fds.end());
  return Fds;
}
}  // namespace

void EnterScratchFolder() {
  std::string& Path = ScratchPath();
  if (Path.empty()) {
    const char* TmpDir = std::getenv("TMPDIR");
    std::string Base = fs::is_directory("/dev/shm") ? "/dev/shm" : (TmpDir ? TmpDir : "/tmp");
    std::string Template = Base + "/vorlane-fuzz-XXXXXX";
    if (!mkdtemp(Template.data())) PropertyFailed("cannot create the scratch folder under " + Base);
    Path = Template;
    std::atexit(RemoveScratchFolder);
  }
  std::error_code Ignored;
  for (const auto& Entry : fs::directory_iterator(Path, Ignored)) fs::remove_all(Entry.path(), Ignored);
}

void RemoveScratchFolder() {
  std::string& Path = ScratchPath();
  if (Path.empty()) return;
  std::error_code Ignored;
  fs::remove_all(Path, Ignored);
  Path.clear();
}

std::string InScratch(const std::string& Name) { return ScratchPath() + "/" + Name; }

void WriteScratchFile(const std::string& Name, std::string_view Bytes) {
  std::ofstream Out(InScratch(Name), std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), std::streamsize(Bytes.size()));
  if (!Out) PropertyFailed("cannot write the scratch file " + Name);
}

void CreateScratchFolder(const std::string& Name) {
  std::error_code Failed;
  fs::create_directory(InScratch(Name), Failed);
  if (Failed) PropertyFailed("cannot create the scratch folder's folder " + Name);
}

bool ReadScratchFile(const std::string& Name, std::string& Bytes) {
  std::ifstream In(InScratch(Name), std::ios::binary);
  if (!In) return false;
  Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return true;
}

std::vector<std::string> ScratchFileNames() {
  std::vector<std::string> Names;
  std::error_code Ignored;
  for (const auto& Entry : fs::directory_iterator(ScratchPath(), Ignored)) Names.push_back(Entry.path().filename());
  std::sort(Names.begin(), Names.end());
  return Names;
}

EndedRun RunEnding(std::string_view Typed, std::string* Screen, const std::function<void()>& Body) {
  EndedRun Run;
  std::string Dropped;
  ClearPendingTempFiles();
  // The program works in the scratch folder; the fuzzer's own paths are relative to where it
  // was started.
  const int Home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Home < 0 || chdir(ScratchPath().c_str()) != 0) PropertyFailed("cannot enter the scratch folder");
  const std::vector<int> Before = OpenDescriptors();
  UseMemoryConsole(std::string(Typed), Screen);
  UseMemoryDialogOutput(Screen ? Screen : &Dropped);
  InstallEndHook(&ThrowEnd);
  try {
    Body();
  } catch (const ProgramEnd& E) {
    Run.Ended = true;
    Run.ExitCode = E.Code;
  }
  InstallEndHook(nullptr);
  UseMemoryConsole("", nullptr);
  UseMemoryDialogOutput(nullptr);
  // The real program exits where it ends, and the system closes its files; here the process
  // lives on, so they are closed for it. A run that returned has no such excuse.
  for (const int Fd : OpenDescriptors()) {
    if (std::binary_search(Before.begin(), Before.end(), Fd)) continue;
    if (!Run.Ended) PropertyFailed("a file was left open by a run that returned");
    close(Fd);
  }
  if (fchdir(Home) != 0) PropertyFailed("cannot return from the scratch folder");
  close(Home);
  return Run;
}

void PropertyFailed(const std::string& What) {
  std::fprintf(stderr, "vorlane fuzz property failed: %s\n", What.c_str());
  std::fflush(stderr);
  std::abort();
}
