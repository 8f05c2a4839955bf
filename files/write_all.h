#pragma once

#include <string_view>

namespace vantor::files {

// Writes all of `data` to the descriptor, through interrupted and partial writes. Throws
// FileError naming `shown_as` when it cannot.
void WriteAll(int descriptor, std::string_view data, std::string_view shown_as);

}  // namespace vantor::files
