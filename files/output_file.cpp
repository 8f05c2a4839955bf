#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "files/file_place.h"
#include "files/write_all.h"

namespace vantor::files {
namespace {

bool IsStandardOutput(const std::string& path) { return path == "-"; }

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
    if (target_ < 0) throw FileError(path_, "cannot write", errno);
    owns_target_ = true;
    Spool();
    return;
  }
  // Beside the file, so that the rename stays on one file system.
  FolderAndName place = SplitPath(path_);
  name_ = std::move(place.name);
  folder_ = open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) throw FileError(path_, "cannot write", errno);
  try {
    RemoveStaleTemporaries(folder_);
    temporary_ = CreateTemporary(folder_, name_, path_);
  } catch (...) {
    close(folder_);
    throw;
  }
}

void OutputFile::Spool() {
  const char* folder = std::getenv("TMPDIR");
  std::string spool = std::string(folder && *folder ? folder : "/tmp") + "/vantor.XXXXXX";
  temporary_.descriptor = mkstemp(spool.data());
  if (temporary_.descriptor < 0) throw FileError(spool, "cannot make a temporary file", errno);
  unlink(spool.c_str());
}

OutputFile::~OutputFile() {
  if (temporary_.descriptor >= 0) close(temporary_.descriptor);
  if (!temporary_.name.empty()) RemoveTemporary(temporary_);
  if (folder_ >= 0) close(folder_);
  if (owns_target_) close(target_);
}

std::string OutputFile::ShownAs() const {
  return IsStandardOutput(path_) ? "standard output" : path_;
}

void OutputFile::Write(std::string_view data) { WriteAll(temporary_.descriptor, data, ShownAs()); }

void OutputFile::CopySpool() {
  if (lseek(temporary_.descriptor, 0, SEEK_SET) < 0) {
    throw FileError(ShownAs(), "cannot read back the output", errno);
  }
  std::vector<char> block(std::size_t{1} << 20);
  for (;;) {
    const ssize_t got = read(temporary_.descriptor, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(ShownAs(), "cannot read back the output", errno);
    if (got == 0) break;
    WriteAll(target_, {block.data(), static_cast<std::size_t>(got)}, ShownAs());
  }
}

void OutputFile::Finish() {
  // A spool is copied out only by Commit, and a file finished already has nothing to add.
  if (temporary_.name.empty() || temporary_.descriptor < 0) return;
  // The data must be on the disk before the name points at it, or a crash could leave an
  // empty file where the old one was.
  if (fdatasync(temporary_.descriptor) != 0 ||
      close(std::exchange(temporary_.descriptor, -1)) != 0) {
    throw FileError(path_, "cannot write", errno);
  }
}

void OutputFile::Commit() {
  if (temporary_.name.empty()) {
    CopySpool();
    return;
  }
  Finish();
  if (!PublishTemporary(temporary_, name_)) throw FileError(path_, "cannot write", errno);
  temporary_.name.clear();
}

}  // namespace vantor::files
