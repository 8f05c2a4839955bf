#pragma once

#include <span>
#include <string>
#include <vector>

#include "sheet/sheet_layout.h"

namespace vantor::scan {

// What one question of a page reads.
struct QuestionMarks {
  TestId test;
  int question;
  std::string letters;  // empty for a blank, two or more for a multiple mark
  std::vector<std::size_t> doubtful_bubbles;  // indexes into the page's bubbles

  [[nodiscard]] bool doubtful() const { return !doubtful_bubbles.empty(); }
};

// Decides every question of `page` from how dark each of its bubbles reads (`darkness`, in the
// layout's order, 0 for bare paper and 1 for black), measured against the page's own bubbles:
// those that stand clear of the page's empty ones, and the level its filled ones reach.
std::vector<QuestionMarks> DecideMarks(const sheet::PageLayout& page,
                                       std::span<const double> darkness);

}  // namespace vantor::scan
