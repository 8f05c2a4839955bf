/*
 * Checks BuildScoreReport on empty, full and partly filled sheets. It confirms raw totals are the
 * sums of each test's area counters, and that a test's scale comes from its raw total rather than
 * from its area scales. Reports must depend only on the counters, not on which questions were
 * ticked. ComputeComposite's rounding is checked separately.
 */
#include "core/score_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/sheet_fixture.h"

namespace vantor {
namespace {

// Collects ScoreOf in kReportRows order: English, UM, RH, Math, EA, AG, GT, Reading, SS, AL,
// Science, Composite.
std::vector<int> Scores(const ScoreReport& report) {
  std::vector<int> scores;
  for (ReportRow row : kReportRows) scores.push_back(ScoreOf(report, row));
  return scores;
}

TEST(BuildScoreReport, NothingTickedGivesTheLowestScores) {
  const ScoreReport report = BuildScoreReport(ScoreSheet{});
  EXPECT_EQ(report.EnglishRaw, 0);
  EXPECT_EQ(report.MathRaw, 0);
  EXPECT_EQ(report.ReadingRaw, 0);
  EXPECT_EQ(report.ScienceRaw, 0);
  // Math, GT and Science start above 1 because their tables give 2, 3 and 2 for raw 0. The
  // Composite of 1, 2, 1, 2 rounds 1.5 up to 2.
  EXPECT_EQ(Scores(report), (std::vector<int>{1, 1, 1, 2, 1, 1, 3, 1, 1, 1, 2, 2}));
}

TEST(BuildScoreReport, EverythingTickedGivesTheHighestScores) {
  const ScoreReport report = BuildScoreReport(testing::SheetWithEveryQuestionTicked());
  EXPECT_EQ(report.EnglishRaw, 75);
  EXPECT_EQ(report.MathRaw, 60);
  EXPECT_EQ(report.ReadingRaw, 40);
  EXPECT_EQ(report.ScienceRaw, 40);
  EXPECT_EQ(Scores(report), (std::vector<int>{36, 18, 18, 36, 18, 18, 18, 36, 18, 18, 36, 36}));
}

TEST(BuildScoreReport, ATestIsScaledFromItsRawTotalNotFromItsAreas) {
  const ScoreReport report =
      BuildScoreReport(testing::SheetWithCounters({.UMCorrect = 20, .RHCorrect = 15}));
  // English raw 35 gives 16 from English's own table, while UM 20 and RH 15 give 8 each. The test
  // score is not built from the area scales.
  EXPECT_EQ(report.EnglishRaw, 35);
  EXPECT_EQ(report.EnglishScale, 16);
  EXPECT_EQ(report.UMScale, 8);
  EXPECT_EQ(report.RHScale, 8);
}

TEST(BuildScoreReport, SumsEachTestsAreasIntoItsRawTotal) {
  const ScoreReport report = BuildScoreReport(testing::SheetWithCounters(
      {.UMCorrect = 31, .RHCorrect = 27, .EACorrect = 20, .AGCorrect = 13, .GTCorrect = 12,
       .SSCorrect = 14, .ALCorrect = 15, .ScienceCorrect = 28}));
  EXPECT_EQ(report.EnglishRaw, 58);
  EXPECT_EQ(report.MathRaw, 45);
  EXPECT_EQ(report.ReadingRaw, 29);
  EXPECT_EQ(report.ScienceRaw, 28);
  // The Composite 25 is the mean of 25, 26, 24 and 23, which is 24.5, rounded up.
  EXPECT_EQ(Scores(report), (std::vector<int>{25, 13, 13, 26, 13, 13, 13, 24, 13, 13, 23, 25}));
}

TEST(BuildScoreReport, OnlyTheCountersMatterNotWhichQuestionsWereTicked) {
  const CorrectCounters counters{.UMCorrect = 12, .RHCorrect = 30, .EACorrect = 5,
                                 .GTCorrect = 9, .SSCorrect = 17, .ScienceCorrect = 21};
  const ScoreSheet first = testing::SheetWithCounters(counters);
  const ScoreSheet last = testing::SheetWithCounters(counters, /*from_last=*/true);
  // The ASSERT confirms that the two sheets mark English question 1 differently, so equal reports
  // show that different ticks with equal counters score alike.
  ASSERT_NE(first.GetMark(TestId::English, 1), last.GetMark(TestId::English, 1));
  EXPECT_EQ(BuildScoreReport(first), BuildScoreReport(last));
}

TEST(ComputeComposite, RoundsTheMeanToTheNearestScoreWithHalvesUp) {
  struct Case { std::int16_t english, math, reading, science, composite; };
  // A mean of four integers always ends in .0, .25, .5 or .75, so these cases cover every fraction
  // the rounding can meet.
  constexpr Case kCases[] = {
      {20, 20, 20, 20, 20},  // whole mean
      {20, 20, 20, 21, 20},  // 20.25 goes down
      {20, 21, 21, 21, 21},  // 20.75 goes up
      {18, 18, 19, 19, 19},  // 18.5 goes up
      {19, 19, 20, 20, 20},  // 19.5 goes up
      {20, 20, 21, 21, 21},  // 20.5 goes up
      {1, 2, 1, 2, 2},       // the lowest possible mean, 1.5
      {36, 36, 36, 36, 36},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ComputeComposite(c.english, c.math, c.reading, c.science), c.composite)
        << c.english << " " << c.math << " " << c.reading << " " << c.science;
  }
}

}  // namespace
}  // namespace vantor
