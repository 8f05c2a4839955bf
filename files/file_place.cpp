#include "files/file_place.h"

#include <sys/stat.h>

namespace vantor::files {

FilePlace::FilePlace(const std::string& path) {
  if (path == "-") {
    shared_ = true;
    return;
  }
  if (struct stat status{}; stat(path.c_str(), &status) == 0) {
    shared_ = !S_ISREG(status.st_mode);
    file_ = Identity(status.st_dev, status.st_ino);
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (struct stat status{}; stat(folder.c_str(), &status) == 0) {
    folder_ = Identity(status.st_dev, status.st_ino);
  }
}

bool FilePlace::SameAs(const FilePlace& other) const {
  if (shared_ || other.shared_) return false;
  if (file_ && other.file_) return *file_ == *other.file_;
  return folder_ && folder_ == other.folder_ && name_ == other.name_;
}

}  // namespace vantor::files
