/*
 * Holds each report in a temporary file created through the folder's descriptor, then renames them
 * all in Publish. The destructor removes whatever is still held and calls RemoveFolder when
 * created_ says this run made the folder. Publish clears created_ once the reports are in place,
 * so the folder then stays.
 */
#include "files/report_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"
#include "files/write_all.h"

namespace vantor::files {

ReportFolder::ReportFolder(std::string path) : path_(std::move(path)) {
  created_ = CreateFolder(path_);
  descriptor_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) {
    // errno is saved first, because RemoveFolder's rmdir could overwrite it.
    const int why = errno;
    if (created_) RemoveFolder(path_);
    throw FileError(path_, "cannot open the folder", why);
  }
  RemoveStaleTemporaries(descriptor_);
}

ReportFolder::~ReportFolder() {
  for (const Held& held : held_) RemoveTemporary(held.temporary);
  close(descriptor_);
  if (created_) RemoveFolder(path_);
}

std::string ReportFolder::PathOf(const std::string& name) const { return path_ + "/" + name; }

void ReportFolder::Hold(const std::string& name, std::string_view data) {
  TemporaryFile temporary = CreateTemporary(descriptor_, name, PathOf(name));
  // Recorded before writing, so a failed write still leaves the temporary registered for the
  // destructor to remove.
  held_.push_back({temporary, name});
  try {
    WriteAll(temporary.descriptor, data, PathOf(name));
  } catch (...) {
    close(temporary.descriptor);
    throw;
  }
  if (close(temporary.descriptor) != 0) throw FileError(PathOf(name), "cannot write", errno);
}

void ReportFolder::Publish() {
  // A folder under a report's name would stop the run half-way: find it before renaming any.
  for (const Held& held : held_) {
    struct stat status{};
    if (fstatat(descriptor_, held.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
      throw FileError(PathOf(held.name), "cannot write", EISDIR);
    }
  }
  for (auto held = held_.begin(); held != held_.end(); ++held) {
    if (!PublishTemporary(held->temporary, held->name)) {
      const FileError error(PathOf(held->name), "cannot write", errno);
      // Reports already renamed are dropped from held_. The failing one and those after it stay
      // held, so the destructor removes only files that never got their names.
      held_.erase(held_.begin(), held);
      throw error;
    }
  }
  held_.clear();
  // The folder now holds reports, so the registry stops treating it as one to remove on a signal.
  if (created_) KeepFolder(path_);
  created_ = false;
}

}  // namespace vantor::files
