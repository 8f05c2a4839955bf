#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scan/page_reader.h"

namespace vantor::scan {

// Where a page came from: the file as it was given, and the page in it, from 1.
struct PageSource {
  std::string file;
  int page = 1;
};

// "scan.pdf: page 3" or "photo.jpg"; a picture of one page needs no page number.
std::string Describe(const PageSource& source, int pages_in_file);

// A page to show the tutor: its picture as PNG, with every doubtful bubble circled.
struct ReviewPage {
  int page;
  std::vector<unsigned char> png;
};

// One student's sheet, every page of it read.
struct ScannedSheet {
  std::string id;  // from the code; for an unnamed copy, the file and page it was first seen on
  std::vector<QuestionMarks> questions;  // every question of the form, as the layout orders them
  std::vector<ReviewPage> reviews;       // pages with doubtful questions, when kept for review
};

// Gathers the pages read, in any order, into whole sheets.
class SheetCollector {
 public:
  // Takes a page that was read, from `source` (shown as `shown_as`); a page that still holds its
  // upright picture is drawn for review. When the same page of the same sheet came before, the
  // page is refused: the message says so.
  std::optional<std::string> Add(const PageSource& source, const std::string& shown_as,
                                 PageRead page);

  // The sheets with every page, in the order their first pages came; for each sheet with a page
  // missing, a message in `problems` instead.
  std::vector<ScannedSheet> Finish(std::vector<std::string>& problems);

 private:
  struct Collected {
    std::string id;
    sheet::SheetCode code;  // of the first page read
    std::map<int, std::vector<QuestionMarks>> pages;
    std::map<int, std::string> shown_as;
    std::vector<ReviewPage> reviews;
  };
  std::vector<Collected> sheets_;
  std::map<std::string, std::size_t> by_key_;
};

}  // namespace vantor::scan
