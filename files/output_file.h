#pragma once

#include <string>
#include <string_view>

#include "files/temporaries.h"

namespace vantor::files {

// Output that reaches its place whole or not at all. A file is written beside itself under a
// temporary name and renamed over the old one only by Commit. Standard output ("-"), and a
// place that is not a plain file (a device, a pipe), is held in an unlinked temporary file and
// copied out only by Commit. Destroyed uncommitted, it leaves the file as it was and writes
// nothing.
class OutputFile {
 public:
  // Throws FileError when the temporary file cannot be made.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // All throw FileError.
  void Write(std::string_view data);
  // Puts what was written on the disk, so that Commit has only to give it its name; a run
  // calls it once the data is whole, while other work is still going on. Nothing may be
  // written after it.
  void Finish();
  // Finishes the file if that is not done, then puts it in its place.
  void Commit();

 private:
  void Spool();
  void CopySpool();
  [[nodiscard]] std::string ShownAs() const;

  std::string path_;
  std::string name_;         // in its folder
  int folder_ = -1;         // holds the temporary file, when there is one
  TemporaryFile temporary_;  // or, for a spool, only its descriptor
  int target_ = -1;          // where a spool is copied to
  bool owns_target_ = false;
};

}  // namespace vantor::files
