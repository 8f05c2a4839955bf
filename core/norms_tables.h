#pragma once

#include <array>
#include <cstdint>

#include "core/report_row.h"
#include "core/scale_tables.h"
#include "core/score_report.h"

namespace vantor {

// Percent of students at or below each score of one results row: a gap-free run of listed
// scores, 1 below it, and a per-table value above it.
struct NormsTable {
  std::int16_t lowest = 0;
  std::int16_t highest = 0;
  // listed[s - lowest] for lowest <= s <= highest
  std::array<std::int16_t, kHighestScale> listed{};
  std::int16_t above = 0;
};

const NormsTable& NormsTableFor(ReportRow row);

// Defined for every score: 1 below the listed run, the table's own value above it.
std::int16_t PercentAtOrBelow(ReportRow row, std::int16_t score);

// Fills the twelve percents of a report whose scores and Composite BuildScoreReport has set.
void ComputePercents(ScoreReport& report);

}  // namespace vantor
