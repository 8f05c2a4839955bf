#include "files/temporaries.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "files/file_error.h"

namespace vantor::files {
namespace {

struct Held {
  int folder;
  std::string name;
};

// Locked by whoever creates, renames or removes a temporary, and by the signal thread for
// good: once it has the lock, no new temporary can appear behind its back.
std::mutex g_lock;
std::vector<Held> g_held;
unsigned long long g_next = 0;

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  return signals;
}

void Forget(const TemporaryFile& file) {
  std::erase_if(g_held, [&](const Held& held) {
    return held.folder == file.folder && held.name == file.name;
  });
}

[[noreturn]] void RemoveAllAndEnd(int signal) {
  g_lock.lock();
  for (const Held& held : g_held) unlinkat(held.folder, held.name.c_str(), 0);
  // Ends the way the signal would have, so that a shell sees 128 + its number.
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace

void RemoveTemporariesOnSignals() {
  const sigset_t signals = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {
    }
    RemoveAllAndEnd(signal);
  }).detach();
}

TemporaryFile CreateTemporary(int folder, const std::string& stem, const std::string& shown_as) {
  const std::scoped_lock lock(g_lock);
  for (;;) {
    std::string name = stem + "." + std::to_string(getpid()) + "-" + std::to_string(g_next++);
    const int descriptor = openat(folder, name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      g_held.push_back({folder, name});
      return {folder, std::move(name), descriptor};
    }
    if (errno != EEXIST) throw FileError(shown_as, "cannot create a temporary file", errno);
  }
}

bool PublishTemporary(const TemporaryFile& file, const std::string& name) {
  const std::scoped_lock lock(g_lock);
  if (renameat(file.folder, file.name.c_str(), file.folder, name.c_str()) != 0) return false;
  Forget(file);
  return true;
}

void RemoveTemporary(const TemporaryFile& file) {
  const std::scoped_lock lock(g_lock);
  unlinkat(file.folder, file.name.c_str(), 0);
  Forget(file);
}

}  // namespace vantor::files
