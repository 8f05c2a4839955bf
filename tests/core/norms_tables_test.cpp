/*
 * Checks the percentile tables behind PercentAtOrBelow and ComputePercents. Listed percents must
 * never fall, and across every score a row can show the percent must never fall and must end at
 * 99. Printed and boundary values must match, every 16-bit score must have an answer, and a
 * report's percents must be filled from its own scale scores. ReachableScores derives each row's
 * score range from its scale table's bands, and for the Composite from ComputeComposite over the
 * four tests' extremes.
 */
#include "core/norms_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>
#include <utility>

#include "tests/core/sheet_fixture.h"

namespace vantor {
namespace {

using enum ReportRow;

// The lowest and highest score a row can show: those its scale table gives, and for the
// Composite, the means of the four tests' extremes.
std::pair<std::int16_t, std::int16_t> ReachableScores(ReportRow row) {
  if (row == Composite) {
    // Recurses into the four tests. Their lowest scales are 1, 2, 1 and 2, which give a Composite
    // low of 2.
    constexpr ReportRow kTests[] = {English, Math, Reading, Science};
    std::array<std::int16_t, std::size(kTests)> lowest{}, highest{};
    for (std::size_t i = 0; i < std::size(kTests); ++i) {
      std::tie(lowest[i], highest[i]) = ReachableScores(kTests[i]);
    }
    return {ComputeComposite(lowest[0], lowest[1], lowest[2], lowest[3]),
            ComputeComposite(highest[0], highest[1], highest[2], highest[3])};
  }
  // `lowest` starts at the int16 maximum so that the first real band replaces it. `highest` starts
  // at 0, below any scale.
  std::int16_t lowest = std::numeric_limits<std::int16_t>::max(), highest = 0;
  for (const Band& band : ScaleTableFor(row).bands()) {
    if (band.raw.first > band.raw.last) continue;  // no raw score gives it
    lowest = std::min(lowest, band.scale);
    highest = std::max(highest, band.scale);
  }
  return {lowest, highest};
}

// Above its listed run a table gives its own value; wherever a student can score there, that
// value must carry on the run, up to 99 at the top.
TEST(PercentAtOrBelow, NeverFallsAcrossTheScoresARowCanShowAndEndsAt99) {
  for (ReportRow row : kReportRows) {
    const auto [lowest, highest] = ReachableScores(row);
    ASSERT_LT(lowest, highest) << "row " << Index(row);
    // Every integer between the extremes is checked, including scale scores no raw gives, such as
    // Math 34.
    for (int s = lowest + 1; s <= highest; ++s) {
      EXPECT_GE(PercentAtOrBelow(row, static_cast<std::int16_t>(s)),
                PercentAtOrBelow(row, static_cast<std::int16_t>(s - 1)))
          << "row " << Index(row) << " score " << s;
    }
    EXPECT_EQ(PercentAtOrBelow(row, highest), 99) << "row " << Index(row);
  }
}

TEST(NormsTable, ListedPercentsNeverFallAsTheScoreRises) {
  for (ReportRow row : kReportRows) {
    const NormsTable& table = NormsTableFor(row);
    for (int s = table.lowest + 1; s <= table.highest; ++s) {
      // `listed` is indexed by score minus table.lowest, so listed[0] holds the percent for
      // table.lowest.
      EXPECT_GE(table.listed[static_cast<std::size_t>(s - table.lowest)],
                table.listed[static_cast<std::size_t>(s - table.lowest - 1)])
          << "row " << Index(row) << " score " << s;
    }
  }
}

TEST(PercentAtOrBelow, GivesThePrintedPercentAndBoundaryValues) {
  struct Case { ReportRow row; std::int16_t score, percent; };
  // Past a row's top score the table's own above value applies. Score 19 gives 0 for UM and RH but
  // 1 for EA, SS and AL. English 31 and 32 both give 98.
  constexpr Case kCases[] = {
      {English, 8, 1},  {English, 9, 2},  {English, 30, 97}, {English, 31, 98},
      {English, 32, 98}, {English, 33, 99}, {English, 36, 99}, {English, 17, 30},
      {UM, 2, 1},       {UM, 3, 2},       {UM, 16, 96},      {UM, 17, 99},
      {UM, 18, 99},     {UM, 19, 0},      {RH, 3, 1},        {RH, 4, 2},
      {RH, 19, 0},      {EA, 3, 1},       {EA, 18, 99},      {EA, 19, 1},
      {SS, 3, 1},       {SS, 18, 99},     {SS, 19, 1},       {AL, 3, 1},
      {AL, 18, 99},     {AL, 19, 1},      {AG, 16, 98},      {AG, 17, 99},
      {GT, 15, 95},     {GT, 16, 99},     {Math, 12, 1},     {Math, 13, 3},
      {Math, 17, 31},   {Math, 31, 98},   {Math, 32, 99},    {Reading, 10, 1},
      {Reading, 11, 3}, {Reading, 34, 98}, {Reading, 35, 99}, {Science, 11, 1},
      {Science, 12, 2}, {Science, 30, 98}, {Science, 31, 98}, {Science, 32, 99},
      {Composite, 11, 1}, {Composite, 12, 2}, {Composite, 31, 98}, {Composite, 32, 99},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PercentAtOrBelow(c.row, c.score), c.percent)
        << "row " << Index(c.row) << " score " << c.score;
  }
}

TEST(PercentAtOrBelow, IsDefinedForEverySixteenBitScore) {
  constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();
  constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
  for (ReportRow row : kReportRows) {
    // Scores below every table, from the int16 minimum up to 0, give 1. The int16 maximum gives
    // the table's above value.
    EXPECT_EQ(PercentAtOrBelow(row, kMin), 1) << "row " << Index(row);
    EXPECT_EQ(PercentAtOrBelow(row, 0), 1) << "row " << Index(row);
    EXPECT_EQ(PercentAtOrBelow(row, kMax), NormsTableFor(row).above) << "row " << Index(row);
  }
}

TEST(ComputePercents, FillsEveryRowFromItsOwnScore) {
  // Only six scale scores are set. Every other row keeps the score a default ScoreReport holds.
  ScoreReport report;
  report.EnglishScale = 17;
  report.MathScale = 17;
  report.UMScale = 10;
  report.ReadingScale = 34;
  report.ScienceScale = 12;
  report.Composite = 20;
  ComputePercents(report);
  EXPECT_EQ(report.EnglishPercent, 30);
  EXPECT_EQ(report.MathPercent, 31);
  EXPECT_EQ(report.UMPercent, 55);
  EXPECT_EQ(report.ReadingPercent, 98);
  EXPECT_EQ(report.SciencePercent, 2);
  EXPECT_EQ(report.CompositePercent, 48);
  EXPECT_EQ(report.EAPercent, 1);  // a score of 0 lies below every table
}

TEST(ComputePercents, LowestAndHighestSheetsGiveOneAndNinetyNineEverywhere) {
  // A default ScoreSheet has nothing ticked, while the fixture's sheet has every question ticked.
  // PercentOf reads each row's percent back.
  ScoreReport lowest = BuildScoreReport(ScoreSheet{});
  ScoreReport highest = BuildScoreReport(testing::SheetWithEveryQuestionTicked());
  ComputePercents(lowest);
  ComputePercents(highest);
  for (ReportRow row : kReportRows) {
    EXPECT_EQ(PercentOf(lowest, row), 1) << "row " << Index(row);
    EXPECT_EQ(PercentOf(highest, row), 99) << "row " << Index(row);
  }
}

}  // namespace
}  // namespace vantor
