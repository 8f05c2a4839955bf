/*
 * Gathers read pages into students' sheets. Add files each page under a key taken from its code.
 * It refuses a page of a sheet that has already been seen, and draws the review picture at once.
 * Finish goes through the sheets in the order they first appeared and joins each one's pages from
 * 1 up. A sheet with any page missing is reported instead.
 */
#include "scan/sheet_collector.h"

#include "scan/review_picture.h"

namespace vantor::scan {
namespace {

// Named sheets pair up by id; unnamed ones by their printing and copy number. The form is part of it: both
// papers' sheets may come in one run.
std::string KeyOf(const sheet::SheetCode& code) {
  // Example: form F with id "s042" gives "F id s042", while printing "P1" copy 3 gives "F copy
  // P1/3".
  return code.form + (code.id.empty() ? " copy " + code.printing + "/" + std::to_string(code.copy)
                                       : " id " + code.id);
}

std::string NameOf(const std::string& id, const sheet::SheetCode& code) {
  return code.id.empty() ? "unnamed copy " + std::to_string(code.copy) + " (" + id + ")" : id;
}

}  // namespace

std::string Describe(const PageSource& source, int pages_in_file) {
  if (pages_in_file == 1) return source.file;
  return source.file + ": page " + std::to_string(source.page);
}

std::optional<std::string> SheetCollector::Add(const PageSource& source,
                                               const std::string& shown_as, PageRead page) {
  // try_emplace stores the index the new sheet will get only when the key is new; otherwise it
  // gives the existing index and sheets_ is left alone.
  const auto [at, added] = by_key_.try_emplace(KeyOf(page.code), sheets_.size());
  if (added) {
    const std::string id =
        page.code.id.empty() ? source.file + "#" + std::to_string(source.page) : page.code.id;
    sheets_.push_back({id, page.code, {}, {}, {}});
  }
  Collected& sheet = sheets_[at->second];
  if (const auto seen = sheet.shown_as.find(page.code.page); seen != sheet.shown_as.end()) {
    return "page " + std::to_string(page.code.page) + " of " + NameOf(sheet.id, page.code) +
           " again, read first from " + seen->second + "; this one is left out";
  }
  sheet.shown_as[page.code.page] = shown_as;
  // The review is drawn while the upright picture is still at hand, and only its PNG is kept; the
  // questions are moved out after this.
  if (!page.upright.empty()) {
    sheet.reviews.push_back({page.code.page, ReviewPicture(page)});
  }
  sheet.pages[page.code.page] = std::move(page.questions);
  return std::nullopt;
}

std::vector<ScannedSheet> SheetCollector::Finish(std::vector<std::string>& problems) {
  std::vector<ScannedSheet> whole;
  for (Collected& sheet : sheets_) {
    const int pages = static_cast<int>(sheet::LayoutFor(sheet.code.paper).pages.size());
    ScannedSheet out{sheet.id, {}, std::move(sheet.reviews)};
    for (int page = 1; page <= pages; ++page) {
      const auto read = sheet.pages.find(page);
      if (read == sheet.pages.end()) {
        // shown_as is never empty here, because Add records a page whenever it creates a sheet.
        // The break means one message per sheet, naming the page missing first.
        problems.push_back(sheet.shown_as.begin()->second + ": page " + std::to_string(page) +
                           " of " + NameOf(sheet.id, sheet.code) +
                           " is missing, so its sheet is left out");
        // Clearing drops the pages already joined, so the test below leaves this sheet out.
        out.questions.clear();
        break;
      }
      out.questions.insert(out.questions.end(), read->second.begin(), read->second.end());
    }
    if (!out.questions.empty()) whole.push_back(std::move(out));
  }
  return whole;
}

}  // namespace vantor::scan
