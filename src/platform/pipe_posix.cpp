#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "platform/file_status.h"
#include "platform/pipe.h"

FileResult OpenPipe(TextFile& Reader, TextFile& Writer) {
  int Fds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0) return ErrnoResult();
  OpenDescriptor(Reader, Fds[0], false);
  OpenDescriptor(Writer, Fds[1], true);
  return {};
}

void HoldBrokenPipeSignal() {
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &Set, nullptr);
}
