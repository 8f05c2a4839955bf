/*
 * Checks Evaluate's rows for a set of mid-range counters and for empty counters. It covers raw
 * totals, scale scores, percents, and whether each row's next score equals what FindNextScores
 * gives on its own.
 */
#include "core/evaluation.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

using enum ReportRow;

// Every counter in its middle, so that each row's raw, scale and percent differ.
constexpr CorrectCounters kMidway{.UMCorrect = 31, .RHCorrect = 27, .EACorrect = 20,
                                  .AGCorrect = 13, .GTCorrect = 12, .SSCorrect = 14,
                                  .ALCorrect = 15, .ScienceCorrect = 28};

TEST(Evaluate, GivesEveryRowItsRawScaleAndPercentInResultsOrder) {
  const Evaluation rows = Evaluate(kMidway);
  std::vector<int> raws;
  for (const RowResult& row : rows) raws.push_back(row.raw.value_or(-1));
  // English 58 is 31 + 27, Math 45 is 20 + 13 + 12 and Reading 29 is 14 + 15. Each test is
  // followed by its areas. The Composite has no raw, so value_or turns it into -1.
  EXPECT_EQ(raws, (std::vector<int>{58, 31, 27, 45, 20, 13, 12, 29, 14, 15, 28, -1}));
  std::vector<int> scales, percents;
  for (const RowResult& row : rows) {
    scales.push_back(row.scale);
    percents.push_back(row.percent);
  }
  EXPECT_EQ(scales, (std::vector<int>{25, 13, 13, 26, 13, 13, 13, 24, 13, 13, 23, 25}));
  EXPECT_EQ(percents, (std::vector<int>{80, 80, 83, 85, 76, 87, 83, 71, 79, 70, 72, 82}));
}

TEST(Evaluate, GivesEveryRowItsNextScore) {
  const Evaluation rows = Evaluate(kMidway);
  // Comparing two calls checks that Evaluate gives equal rows for equal counters.
  EXPECT_EQ(rows, Evaluate(kMidway));
  const NextScores next = FindNextScores(kMidway);
  for (ReportRow row : kReportRows) EXPECT_EQ(rows[Index(row)].next, next[Index(row)]);
  EXPECT_TRUE(rows[Index(Composite)].next.reachable());
}

TEST(Evaluate, AnEmptySheetScoresTheBottomOfEveryTable) {
  const Evaluation rows = Evaluate({});
  for (ReportRow row : kReportRows) {
    EXPECT_EQ(rows[Index(row)].percent, 1) << Index(row);
    // Every row but the Composite carries a raw value, even when all counters are zero.
    EXPECT_EQ(rows[Index(row)].raw.has_value(), row != Composite) << Index(row);
  }
  // Math's lowest scale is 2. The Composite of the lowest test scores 1, 2, 1, 2 has a mean of
  // 1.5, which rounds up to 2.
  EXPECT_EQ(rows[Index(Math)].scale, 2);
  EXPECT_EQ(rows[Index(Composite)].scale, 2);
}

}  // namespace
}  // namespace vantor
