/*
 * Opens a path read-only, or takes standard input for "-". It notes the size only when the
 * descriptor is a plain file. Reads retry through interrupted calls. The destructor closes only a
 * descriptor this class opened, so standard input stays open.
 */
#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_error.h"

namespace vantor::files {
namespace {

bool IsStandardInput(const std::string& path) { return path == "-"; }

}  // namespace

InputFile::InputFile(std::string path)
    : path_(std::move(path)),
      descriptor_(IsStandardInput(path_) ? STDIN_FILENO
                                         : open(path_.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (descriptor_ < 0) throw FileError(path_, "cannot read", errno);
  if (struct stat status{}; fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
    size_ = static_cast<std::uint64_t>(status.st_size);
  }
}

InputFile::~InputFile() {
  if (!IsStandardInput(path_)) close(descriptor_);
}

std::size_t InputFile::Read(char* into, std::size_t most) {
  for (;;) {
    const ssize_t got = read(descriptor_, into, most);
    // A short read is returned as it is, and 0 marks the end of input. EINTR retries the same
    // read, and any other error throws.
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(path_, "cannot read", errno);
  }
}

}  // namespace vantor::files
