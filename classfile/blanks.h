#pragma once

#include <string_view>

namespace vantor::classfile {

// Text without the blanks (spaces and tabs) around it, as a spreadsheet user does not see them.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace vantor::classfile
