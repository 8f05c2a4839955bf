#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor::files {

// The file a program reads, or standard input for "-", closed again however the run ends.
class InputFile {
 public:
  // Throws FileError when the file cannot be opened.
  explicit InputFile(std::string path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to `most` bytes into `into`; 0 at the end. Throws FileError when reading fails.
  std::size_t Read(char* into, std::size_t most);

  // The size of a plain file, or 0 where it is not known (a pipe, a terminal).
  [[nodiscard]] std::uint64_t size() const { return size_; }

 private:
  std::string path_;
  int descriptor_;
  std::uint64_t size_ = 0;
};

}  // namespace vantor::files
