#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantor::files {

// A file or folder that could not be read, made or written. Its message names the place, says
// what went wrong and why: "reports/Ann.pdf: cannot write: No space left on device".
class FileError : public std::runtime_error {
 public:
  // `why` from the error number.
  FileError(std::string_view path, std::string_view what, int error_number);
  FileError(std::string_view path, std::string_view what, std::string_view why);
};

}  // namespace vantor::files
