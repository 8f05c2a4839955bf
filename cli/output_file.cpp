#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace vantor::cli {
namespace {

bool IsStandardOutput(const std::string& path) { return path == "-"; }

std::string Reason() { return std::strerror(errno); }

// The temporary file that an interrupt must not leave behind; a plain array, since a signal
// handler may only read it.
std::array<char, 4096> g_temporary_to_remove{};

extern "C" void RemoveTemporaryAndDie(int signal) {
  if (g_temporary_to_remove[0] != '\0') unlink(g_temporary_to_remove.data());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void RemoveOnInterrupt(const std::string& temporary) {
  if (temporary.size() >= g_temporary_to_remove.size()) return;
  std::memcpy(g_temporary_to_remove.data(), temporary.c_str(), temporary.size() + 1);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemoveTemporaryAndDie);
}

void KeepOnInterrupt() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  g_temporary_to_remove[0] = '\0';
}

void WriteAll(int fd, std::string_view data, const std::string& name) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputError("cannot write " + name + ": " + Reason());
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The mode a new file gets: read and write for all, less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (IsStandardOutput(path_)) {
    target_ = STDOUT_FILENO;
    Spool();
    return;
  }
  // A device or a pipe cannot be replaced by renaming, and must not be: it is written through.
  if (struct stat status{}; stat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    target_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (target_ < 0) throw OutputError("cannot write " + path_ + ": " + Reason());
    owns_target_ = true;
    Spool();
    return;
  }
  // Beside the file, so that the rename stays on one file system.
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  temporary_ = folder + "." + name + ".XXXXXX";
  fd_ = mkstemp(temporary_.data());
  if (fd_ < 0) throw OutputError("cannot write " + path_ + ": " + Reason());
  RemoveOnInterrupt(temporary_);
  if (fchmod(fd_, NewFileMode()) != 0) {
    const std::string reason = Reason();
    Discard();
    throw OutputError("cannot write " + path_ + ": " + reason);
  }
}

void OutputFile::Spool() {
  const char* folder = std::getenv("TMPDIR");
  std::string spool = std::string(folder && *folder ? folder : "/tmp") + "/vantor-score.XXXXXX";
  fd_ = mkstemp(spool.data());
  if (fd_ < 0) throw OutputError("cannot make a temporary file in " + spool + ": " + Reason());
  unlink(spool.c_str());
}

OutputFile::~OutputFile() {
  Discard();
  if (owns_target_) close(target_);
}

void OutputFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
    KeepOnInterrupt();
  }
}

void OutputFile::Write(std::string_view data) {
  WriteAll(fd_, data, temporary_.empty() ? "a temporary file" : path_);
}

void OutputFile::Commit() {
  if (temporary_.empty()) {
    if (lseek(fd_, 0, SEEK_SET) < 0) throw OutputError("cannot read back the output: " + Reason());
    std::vector<char> block(std::size_t{1} << 20);
    for (;;) {
      const ssize_t got = read(fd_, block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw OutputError("cannot read back the output: " + Reason());
      if (got == 0) break;
      WriteAll(target_, {block.data(), static_cast<std::size_t>(got)},
               IsStandardOutput(path_) ? "standard output" : path_);
    }
    Discard();
    return;
  }
  // The data must be on the disk before the name points at it, or a crash could leave an
  // empty file where the old one was.
  if (fdatasync(fd_) != 0 || close(std::exchange(fd_, -1)) != 0) {
    throw OutputError("cannot write " + path_ + ": " + Reason());
  }
  if (rename(temporary_.c_str(), path_.c_str()) != 0) {
    throw OutputError("cannot write " + path_ + ": " + Reason());
  }
  temporary_.clear();
  KeepOnInterrupt();
}

}  // namespace vantor::cli
