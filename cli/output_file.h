#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantor::cli {

// An output that could not be made or written; the message names it and says why.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Output that reaches its place whole or not at all. A file is written beside itself under a
// temporary name and renamed over the old one only by Commit. Standard output ("-"), and a
// place that is not a plain file (a device, a pipe), is held in an unlinked temporary file and
// copied out only by Commit. Destroyed uncommitted, it leaves the file as it was and writes
// nothing.
class OutputFile {
 public:
  // Throws OutputError when the temporary file cannot be made.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Both throw OutputError.
  void Write(std::string_view data);
  void Commit();

 private:
  void Spool();
  void Discard();

  std::string path_;
  std::string temporary_;  // empty for a spool, which has no name
  int fd_ = -1;
  int target_ = -1;  // where a spool is copied to
  bool owns_target_ = false;
};

}  // namespace vantor::cli
