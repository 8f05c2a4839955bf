#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/next_score.h"
#include "core/report_row.h"
#include "core/score_sheet.h"

namespace vantor {

// One row of the results table as every consumer shows it.
struct RowResult {
  std::optional<std::int16_t> raw;  // none for the Composite
  std::int16_t scale = 0;           // the Composite on its own row
  std::int16_t percent = 0;         // percent of students at or below
  NextScore next;

  friend bool operator==(const RowResult&, const RowResult&) = default;
};

// The whole results table, in ReportRow order.
using Evaluation = std::array<RowResult, kReportRows.size()>;

// Everything the results table shows, from the correct-answer counters alone: the one
// computation behind the results window, its printed page and the command-line scorer.
Evaluation Evaluate(const CorrectCounters& counters);

}  // namespace vantor
