/*
 * Builds a runtime_error whose message joins path, what and why with ": ". The error-number form
 * hands strerror's text to the string form.
 */
#include "files/file_error.h"

#include <cstring>

namespace vantor::files {

FileError::FileError(std::string_view path, std::string_view what, int error_number)
    : FileError(path, what, std::strerror(error_number)) {}

FileError::FileError(std::string_view path, std::string_view what, std::string_view why)
    : std::runtime_error(std::string(path) + ": " + std::string(what) + ": " + std::string(why)) {}

}  // namespace vantor::files
