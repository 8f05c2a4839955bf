#include "core/next_score.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vantor {

void PrintTo(const NextScore& next, std::ostream* out) {
  *out << "{more " << next.more << ", score " << next.score << ", tests";
  for (TestId test : next.tests) *out << ' ' << static_cast<int>(test);
  *out << '}';
}

namespace {

using enum ReportRow;

// Each counter set at the top of its area: every question correct.
constexpr CorrectCounters kAllCorrect{.UMCorrect = 40, .RHCorrect = 35, .EACorrect = 24,
                                      .AGCorrect = 18, .GTCorrect = 18, .SSCorrect = 20,
                                      .ALCorrect = 20, .ScienceCorrect = 40};

struct RowCase {
  const char* what;
  ReportRow row;
  CorrectCounters counters;
  int more;   // 0: no higher score
  int score;
};

// Read off the conversion charts.
const RowCase kRowCases[] = {
    {"English from nothing: 0-1 give 1, 2 gives 2", English, {}, 2, 2},
    {"English mid-band: 55-57 give 24, 58 gives 25", English,
     {.UMCorrect = 30, .RHCorrect = 25}, 3, 25},
    {"English one short of the top", English, {.UMCorrect = 40, .RHCorrect = 34}, 1, 36},
    {"Mathematics 0 gives 2, 1 gives 4: 3 is skipped", Math, {}, 1, 4},
    {"Mathematics 58 gives 33, 59 gives 35: 34 is skipped", Math,
     {.EACorrect = 24, .AGCorrect = 18, .GTCorrect = 16}, 1, 35},
    {"Science 38 gives 33, 39 gives 35", Science, {.ScienceCorrect = 38}, 1, 35},
    {"Reading 10-12 give 12, 13 gives 13", Reading, {.SSCorrect = 5, .ALCorrect = 5}, 3, 13},
    {"Reading 39 is already 36 with a question left", Reading,
     {.SSCorrect = 20, .ALCorrect = 19}, 0, 0},
    {"UM below 5 gives 1 until raw 5 gives 2", UM, {}, 5, 2},
    {"UM 4 is the last of the band below 5", UM, {.UMCorrect = 4}, 1, 2},
    {"UM 39 is already 18 with a question left", UM, {.UMCorrect = 39}, 0, 0},
    {"RH 0-1 give 1, 2 gives 2", RH, {}, 2, 2},
    {"GT 0 gives 3, 1 gives 5: 4 is skipped", GT, {}, 1, 5},
    {"GT 15 gives 15, 16 gives 17: 16 is skipped", GT, {.GTCorrect = 15}, 1, 17},
    {"AG 0 gives 1, 1 gives 3: 2 is skipped", AG, {}, 1, 3},
    {"AG 14 gives 14, 15 gives 16: 15 is skipped", AG, {.AGCorrect = 14}, 1, 16},
    {"EA 21 gives 14, 22 gives 16: 15 is skipped", EA, {.EACorrect = 21}, 1, 16},
    {"AL 14 gives 11, 15 gives 13: 12 is skipped", AL, {.ALCorrect = 14}, 1, 13},
    {"SS 10-11 give 10, 12 gives 11", SS, {.SSCorrect = 10}, 2, 11},
    {"English with every question correct", English, kAllCorrect, 0, 0},
    {"RH with every question correct", RH, kAllCorrect, 0, 0},
    {"Science with every question correct", Science, kAllCorrect, 0, 0},
};

TEST(NextScore, EachRowNeedsTheFewestAnswersToItsChartsNextHigherScore) {
  for (const RowCase& c : kRowCases) {
    const NextScore next = FindNextScores(c.counters)[Index(c.row)];
    EXPECT_EQ(next.more, c.more) << c.what;
    EXPECT_EQ(next.score, c.score) << c.what;
    EXPECT_EQ(next.reachable(), c.more > 0) << c.what;
    EXPECT_TRUE(next.tests.empty()) << c.what;
  }
}

TEST(NextScore, EveryRowWithEveryQuestionCorrectHasNoHigherScore) {
  for (const NextScore& next : FindNextScores(kAllCorrect)) EXPECT_FALSE(next.reachable());
}

struct CompositeCase {
  const char* what;
  CorrectCounters counters;
  NextScore next;
};

const CompositeCase kCompositeCases[] = {
    // Scale scores 1, 2, 1, 2: mean 1.5 gives 2; Mathematics 2 and Science 2 each give 6,
    // a mean of 2.5, and the half goes up to 3.
    {"from nothing, Mathematics and Science tie", {}, {2, 3, {TestId::Math, TestId::Science}}},
    // 49, 35, 25, 26 give 21, 21, 21, 22: mean 21.25 gives 21. One more in English (50 gives 22)
    // or in Reading (26 gives 22) makes 21.5; Mathematics and Science need two.
    {"English and Reading tie at one answer",
     {.UMCorrect = 25, .RHCorrect = 24, .EACorrect = 15, .AGCorrect = 10, .GTCorrect = 10,
      .SSCorrect = 13, .ALCorrect = 12, .ScienceCorrect = 26},
     {1, 22, {TestId::English, TestId::Reading}}},
    // 45, 32, 24, 23 give 20 in every test: mean 20. Reading 26 gives 22, a mean of 20.5 that
    // rounds up to 21; were halves to go down, Reading would need 27 and three answers.
    {"a half decides: Reading alone in two",
     {.UMCorrect = 25, .RHCorrect = 20, .EACorrect = 12, .AGCorrect = 10, .GTCorrect = 10,
      .SSCorrect = 12, .ALCorrect = 12, .ScienceCorrect = 23},
     {2, 21, {TestId::Reading}}},
    // 36, 36, 36 and Science 39 giving 35: a mean of 35.75 already rounds to 36.
    {"already 36 with a Science question left",
     {.UMCorrect = 40, .RHCorrect = 35, .EACorrect = 24, .AGCorrect = 18, .GTCorrect = 18,
      .SSCorrect = 20, .ALCorrect = 20, .ScienceCorrect = 39},
     {}},
    {"every question correct", kAllCorrect, {}},
};

TEST(NextScore, TheCompositeNamesEveryTestThatRaisesItWithTheFewestAnswers) {
  for (const CompositeCase& c : kCompositeCases) {
    EXPECT_EQ(FindNextScores(c.counters)[Index(Composite)], c.next) << c.what;
  }
}

}  // namespace
}  // namespace vantor
