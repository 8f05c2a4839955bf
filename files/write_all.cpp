/*
 * Calls write until the view is empty, dropping from its front what each call wrote. It retries on
 * EINTR and throws FileError on any other failure.
 */
#include "files/write_all.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

namespace vantor::files {

void WriteAll(int descriptor, std::string_view data, std::string_view shown_as) {
  while (!data.empty()) {
    const ssize_t written = write(descriptor, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(shown_as, "cannot write", errno);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace vantor::files
