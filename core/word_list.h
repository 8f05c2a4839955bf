#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantor {

// Words as a sentence lists them: "A", "A or B", "A, B or C" with `last_joint` " or ".
std::string WordList(std::span<const std::string> words, std::string_view last_joint);

}  // namespace vantor
