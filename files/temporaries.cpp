/*
 * Keeps a process-wide registry of temporary files and created folders, guarded by g_lock, which
 * every create, publish, remove and folder call updates. Temporary names carry the making
 * process's id and a counter. From such a leftover name, MakerOf recovers whose it is, and
 * RemoveStaleTemporaries drops those of processes that have ended. RemoveTemporariesOnSignals
 * starts a thread that waits for an ending signal. It then unlinks every registered temporary,
 * tries to remove every registered folder and ends the process by that signal.
 */
#include "files/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "files/file_error.h"

namespace vantor::files {
namespace {

// A registered temporary: the folder descriptor it was made through and its name there.
struct Held {
  int folder;
  std::string name;
};

// Locked by whoever creates, renames or removes a temporary, and by the signal thread for
// good: once it has the lock, no new temporary can appear behind its back.
std::mutex g_lock;
std::vector<Held> g_held;
std::vector<std::string> g_folders;
// Supplies the N in each temporary's name; it only advances under g_lock.
unsigned long long g_next = 0;

constexpr std::string_view kMark = ".vantor-";
constexpr std::string_view kEnd = ".tmp";
// A temporary's name keeps within the file system's 255 bytes however long the file's.
constexpr std::size_t kLongestStem = 200;

// The process that made the temporary `name`, or 0 for a name that is not a temporary's.
pid_t MakerOf(std::string_view name) {
  // For ".a.txt.vantor-42-7.tmp", ".tmp" is cut and rfind finds the last mark, leaving "42-7". The
  // pid parses as 42, stopping at '-', and "7" must fill the rest, so the result is 42.
  if (!name.starts_with('.') || !name.ends_with(kEnd)) return 0;
  name.remove_suffix(kEnd.size());
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return 0;
  const std::string_view numbers = name.substr(mark + kMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), pid);
  // A positive pid must be followed directly by '-': "42" alone or "x-1" gives 0.
  if (error != std::errc() || pid <= 0 || end == numbers.data() + numbers.size() || *end != '-') {
    return 0;
  }
  unsigned long long number = 0;
  const auto [last, bad] = std::from_chars(end + 1, numbers.data() + numbers.size(), number);
  // The counter must run to the end of the name, so "42-7x" gives 0.
  return bad == std::errc() && last == numbers.data() + numbers.size() ? pid : 0;
}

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
  // The lock is taken and never released, so no thread can register a new temporary after this
  // sweep.
  for (const Held& held : g_held) unlinkat(held.folder, held.name.c_str(), 0);
  // Fails, as it should, for a folder that holds anything.
  for (const std::string& folder : g_folders) rmdir(folder.c_str());
  // Ends the way the signal would have, so that a shell sees 128 + its number.
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  // The default action is restored and the signal unblocked in this thread, or raise would only
  // leave it pending. _exit ends the process if raise returns.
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
  // Threads created after this call inherit the blocked mask, leaving sigwait in the new thread as
  // the one taker of these signals.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals] {
    int signal = 0;
    // sigwait returns an error number rather than setting errno, and is retried until it hands
    // back a signal.
    while (sigwait(&signals, &signal) != 0) {
    }
    RemoveAllAndEnd(signal);
  }).detach();
}

TemporaryFile CreateTemporary(int folder, const std::string& name, const std::string& shown_as) {
  std::string stem = ".";
  // The file's name is cut to kLongestStem bytes. For "r.pdf" in process 42, the stem is
  // ".r.pdf.vantor-42-".
  stem.append(name, 0, kLongestStem).append(kMark).append(std::to_string(getpid())).append("-");
  const std::scoped_lock lock(g_lock);
  for (;;) {
    // On EEXIST the counter moves on and the next name is tried. O_EXCL with O_NOFOLLOW keeps an
    // existing file or link at that name from being opened.
    std::string temporary = stem + std::to_string(g_next++) + std::string(kEnd);
    const int descriptor = openat(folder, temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      g_held.push_back({folder, temporary});
      return {folder, std::move(temporary), descriptor};
    }
    if (errno != EEXIST) throw FileError(shown_as, "cannot create a temporary file", errno);
  }
}

void RemoveStaleTemporaries(int folder) {
  // The descriptor is duplicated because closedir closes the one fdopendir took, and the caller's
  // must stay open.
  const int listing = dup(folder);
  DIR* entries = listing < 0 ? nullptr : fdopendir(listing);
  if (entries == nullptr) {
    if (listing >= 0) close(listing);
    return;
  }
  // A duplicate shares the folder's read position, so the listing is rewound to start from the
  // first entry.
  rewinddir(entries);
  while (const dirent* entry = readdir(entries)) {
    const pid_t maker = MakerOf(entry->d_name);
    // Skips names that are not temporaries, this process's own, and makers that are alive or whose
    // state kill cannot tell. Only ESRCH counts as ended.
    if (maker == 0 || maker == getpid() || kill(maker, 0) == 0 || errno != ESRCH) continue;
    struct stat status{};
    // Only plain files are unlinked, never links or folders that happen to match the pattern.
    if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

bool PublishTemporary(const TemporaryFile& file, const std::string& name) {
  const std::scoped_lock lock(g_lock);
  // On failure the entry stays registered, so a signal or RemoveTemporary still removes it.
  if (renameat(file.folder, file.name.c_str(), file.folder, name.c_str()) != 0) return false;
  Forget(file);
  return true;
}

void RemoveTemporary(const TemporaryFile& file) {
  const std::scoped_lock lock(g_lock);
  // The entry is forgotten whether or not the unlink succeeded.
  unlinkat(file.folder, file.name.c_str(), 0);
  Forget(file);
}

bool CreateFolder(const std::string& path) {
  const std::scoped_lock lock(g_lock);
  // Only a folder this call made is registered. EEXIST returns false, so callers do not later
  // remove a folder they found.
  if (mkdir(path.c_str(), 0777) == 0) {
    g_folders.push_back(path);
    return true;
  }
  if (errno != EEXIST) throw FileError(path, "cannot create the folder", errno);
  return false;
}

void KeepFolder(const std::string& path) {
  const std::scoped_lock lock(g_lock);
  std::erase(g_folders, path);
}

void RemoveFolder(const std::string& path) {
  const std::scoped_lock lock(g_lock);
  // rmdir fails on a folder that holds anything, leaving it in place; the registry forgets it
  // either way.
  rmdir(path.c_str());
  std::erase(g_folders, path);
}

}  // namespace vantor::files
