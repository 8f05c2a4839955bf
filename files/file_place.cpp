/*
 * Splits a path at its last slash. For a path, it records the device and inode of the file where
 * it exists and of its folder. SameAs can then compare two places by identity rather than by
 * spelling.
 */
#include "files/file_place.h"

#include <sys/stat.h>

namespace vantor::files {

FolderAndName SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  // The slash stays with the folder: "a/b" gives "a/" and "b", and "/x" gives "/" rather than an
  // empty folder.
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

FilePlace::FilePlace(const std::string& path) {
  if (path == "-") {
    shared_ = true;
    return;
  }
  if (struct stat status{}; stat(path.c_str(), &status) == 0) {
    shared_ = !S_ISREG(status.st_mode);
    file_ = Identity(status.st_dev, status.st_ino);
  }
  FolderAndName place = SplitPath(path);
  name_ = std::move(place.name);
  if (struct stat status{}; stat(place.folder.c_str(), &status) == 0) {
    folder_ = Identity(status.st_dev, status.st_ino);
  }
}

bool FilePlace::SameAs(const FilePlace& other) const {
  if (shared_ || other.shared_) return false;
  // Files that exist compare by device and inode. Otherwise a known folder identity plus an equal
  // name counts as one place.
  if (file_ && other.file_) return *file_ == *other.file_;
  return folder_ && folder_ == other.folder_ && name_ == other.name_;
}

}  // namespace vantor::files
