/*
 * Writes and reads the text a page's code carries. CodeText joins the magic, form, paper name and
 * page, then either a named id or an unnamed printing/copy. ParseCodeText splits off the first
 * five blank-separated fields and takes the rest whole, so an id with blanks comes back unchanged.
 * PageCodes makes one code per page of a layout, all for the same owner.
 */
#include "sheet/sheet_code.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vantor::sheet {
namespace {

// "VANTOR-SHEET1 form paper page N id" or "... U printing/copy": the id comes last and may hold
// blanks.
constexpr std::string_view kMagic = "VANTOR-SHEET1";
constexpr std::string_view kNamed = "N";
constexpr std::string_view kUnnamed = "U";

std::optional<int> Positive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only a whole field of digits naming 1 or more passes: "3" gives 3, while "0", "-3", "3a", ""
  // or a number too big for int give none.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

bool IsPrinting(std::string_view text) {
  return !text.empty() && text.size() <= kMaxPrintingBytes &&
         std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<SheetCode> PageCodes(const SheetLayout& layout, const std::string& id, int copy,
                                 const std::string& printing) {
  std::vector<SheetCode> codes;
  for (const PageLayout& page : layout.pages) {
    // A named sheet carries copy 0 and an empty printing, so the codes for one id match whatever
    // copy and printing were passed.
    codes.push_back({FormId(layout), layout.paper, page.number, id, id.empty() ? copy : 0,
                     id.empty() ? printing : ""});
  }
  return codes;
}

std::string CodeText(const SheetCode& code) {
  std::string text = std::string(kMagic) + ' ' + code.form + ' ' +
                     std::string(PaperName(code.paper)) + ' ' + std::to_string(code.page) + ' ';
  if (code.id.empty()) {
    // Example: unnamed copy 7 of printing "B2", page 2 on letter, ends "letter 2 U B2/7".
    return text + std::string(kUnnamed) + ' ' + code.printing + '/' + std::to_string(code.copy);
  }
  return text + std::string(kNamed) + ' ' + code.id;
}

std::optional<SheetCode> ParseCodeText(std::string_view text) {
  std::vector<std::string_view> fields;
  // Each round cuts one field at the first blank, so text with fewer than five blanks is not a
  // sheet's code.
  while (fields.size() < 5) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    fields.push_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  // An empty rest would mean an empty id or printing/copy, which neither kind allows.
  if (fields[0] != kMagic || text.empty()) return std::nullopt;
  SheetCode code;
  code.form = fields[1];
  bool paper_known = false;
  for (const Paper paper : kAllPapers) {
    if (PaperName(paper) == fields[2]) {
      code.paper = paper;
      paper_known = true;
    }
  }
  const auto page = Positive(fields[3]);
  if (!paper_known || !page) return std::nullopt;
  code.page = *page;
  if (fields[4] == kNamed) {
    // The id is everything left, blanks included.
    code.id = text;
  } else if (fields[4] == kUnnamed) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || !IsPrinting(text.substr(0, slash))) return std::nullopt;
    const auto copy = Positive(text.substr(slash + 1));
    if (!copy) return std::nullopt;
    code.printing = text.substr(0, slash);
    code.copy = *copy;
  } else {
    return std::nullopt;
  }
  return code;
}

}  // namespace vantor::sheet
