#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_layout.h"

namespace vantor::sheet {

// Who and what one printed page is: the text of its code.
struct SheetCode {
  std::string form;  // FormId of the layout it was printed from
  Paper paper = Paper::Letter;
  int page = 1;
  // The student's id; empty on an unnamed sheet, which carries its copy number instead so that
  // the pages of one copy pair up, and the printing it came from, so that copy 1 of one printing
  // is not taken for copy 1 of another.
  std::string id;
  int copy = 0;
  std::string printing;

  bool operator==(const SheetCode&) const = default;
};

// The longest id a code carries, in bytes of UTF-8: longer ones make the code too dense to
// read from a phone's photo.
inline constexpr std::size_t kMaxIdBytes = 80;

// The codes of every page of one sheet from `layout`: for `id`, or when it is empty, for the
// unnamed copy numbered `copy` of `printing` (letters and digits, at most kMaxPrintingBytes).
std::vector<SheetCode> PageCodes(const SheetLayout& layout, const std::string& id, int copy,
                                 const std::string& printing);
inline constexpr std::size_t kMaxPrintingBytes = 16;

std::string CodeText(const SheetCode& code);

// The code a page's text holds; none for the text of anything else, another program's code
// among them. The form is not checked here.
std::optional<SheetCode> ParseCodeText(std::string_view text);

}  // namespace vantor::sheet
