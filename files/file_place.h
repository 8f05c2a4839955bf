#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace vantor::files {

// A path's folder, with its slash ("." for a bare name), and the name it has there.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName SplitPath(const std::string& path);

// Where a path leads, so that two paths to one file are known as one, whatever links or folders
// they go through: the file itself where it exists, and the folder it lies in, or would be made
// in, with its name there.
class FilePlace {
 public:
  explicit FilePlace(const std::string& path);

  // True when both lead to the same plain file, or would be made as the same one.
  [[nodiscard]] bool SameAs(const FilePlace& other) const;

 private:
  using Identity = std::pair<dev_t, ino_t>;

  // Standard input or output ("-"), or a file that is not a plain file, such as /dev/null or a
  // pipe: such a place is read and written through, never replaced, so it is in nobody's way.
  bool shared_ = false;
  std::optional<Identity> file_;
  std::optional<Identity> folder_;
  std::string name_;
};

}  // namespace vantor::files
