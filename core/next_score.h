#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/report_row.h"
#include "core/score_sheet.h"
#include "core/test_id.h"

namespace vantor {

// What it takes to raise one row of the results table: the fewest further correct answers that
// give a higher score, and that score. `more` is 0 when no further answer can raise the row.
struct NextScore {
  std::int16_t more = 0;
  std::int16_t score = 0;
  // The Composite only: every test in which `more` answers raise it, in TestId order. Where
  // they would give different Composites, `score` is the lowest of them.
  std::vector<TestId> tests;

  [[nodiscard]] bool reachable() const { return more > 0; }

  friend bool operator==(const NextScore&, const NextScore&) = default;
};

using NextScores = std::array<NextScore, kReportRows.size()>;

// The next score of every row, in ReportRow order, from the counters alone. A test or area row
// can gain at most the questions it has left unanswered; the Composite counts answers in one
// test at a time.
NextScores FindNextScores(const CorrectCounters& counters);

// The results-table row that shows a test.
ReportRow RowOf(TestId test);

}  // namespace vantor
