#pragma once

#include <cstdint>

#include "core/report_row.h"
#include "core/score_sheet.h"

namespace vantor {

// One computation of the results table: per row its scale score, its percent at or below and,
// for a test, its raw total.
struct ScoreReport {
  std::int16_t EnglishScale = 0;
  std::int16_t EnglishPercent = 0;
  std::int16_t EnglishRaw = 0;
  std::int16_t UMScale = 0;
  std::int16_t UMPercent = 0;
  std::int16_t RHScale = 0;
  std::int16_t RHPercent = 0;
  std::int16_t MathScale = 0;
  std::int16_t MathPercent = 0;
  std::int16_t MathRaw = 0;
  std::int16_t EAScale = 0;
  std::int16_t EAPercent = 0;
  std::int16_t AGScale = 0;
  std::int16_t AGPercent = 0;
  std::int16_t GTScale = 0;
  std::int16_t GTPercent = 0;
  std::int16_t ReadingScale = 0;
  std::int16_t ReadingPercent = 0;
  std::int16_t ReadingRaw = 0;
  std::int16_t SSScale = 0;
  std::int16_t SSPercent = 0;
  std::int16_t ALScale = 0;
  std::int16_t ALPercent = 0;
  std::int16_t ScienceScale = 0;
  std::int16_t SciencePercent = 0;
  std::int16_t ScienceRaw = 0;
  std::int16_t Composite = 0;
  std::int16_t CompositePercent = 0;

  friend bool operator==(const ScoreReport&, const ScoreReport&) = default;
};

// Raw totals, the eleven scale scores and the Composite, from the sheet's counters alone.
// The percent fields are left at 0 for ComputePercents.
ScoreReport BuildScoreReport(const CorrectCounters& counters);
inline ScoreReport BuildScoreReport(const ScoreSheet& sheet) {
  return BuildScoreReport(sheet.counters());
}

// The mean of the four test scale scores, rounded to the nearest whole score, halves upward.
std::int16_t ComputeComposite(std::int16_t english, std::int16_t math, std::int16_t reading,
                              std::int16_t science);

// A row's score (the Composite for its own row) and its percent at or below.
std::int16_t ScoreOf(const ScoreReport& report, ReportRow row);
std::int16_t PercentOf(const ScoreReport& report, ReportRow row);
std::int16_t& PercentOf(ScoreReport& report, ReportRow row);

}  // namespace vantor
