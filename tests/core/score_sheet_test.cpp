/*
 * Tests how a ScoreSheet stores tick marks and keeps per-area correct counters. SetMark and
 * GetMark address a question by test and 1-based number and throw std::out_of_range off the test.
 * The counters change only when Recount is called for a test, and that call touches only that
 * test's areas. MarkQuestions replaces all of one test's marks, from a list or a predicate, and
 * recounts that test. The fixture sheet with every question ticked gives each area's full count.
 */
#include "core/score_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "tests/core/sheet_fixture.h"

namespace vantor {
namespace {

// A fresh sheet has all counters at zero and every mark false, checked across every question of
// every test.
TEST(ScoreSheet, StartsWithNoMarksAndZeroCounters) {
  const ScoreSheet sheet;
  EXPECT_EQ(sheet.counters(), CorrectCounters{});
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) EXPECT_FALSE(sheet.GetMark(test, q));
  }
}

TEST(ScoreSheet, EveryQuestionTickedFillsEveryArea) {
  const ScoreSheet sheet = testing::SheetWithEveryQuestionTicked();
  // The full counts add up to each test's length: English 40 + 35 = 75, Math 24 + 18 + 18 = 60,
  // Reading 20 + 20 = 40, and Science 40.
  EXPECT_EQ(sheet.counters(), (CorrectCounters{.UMCorrect = 40, .RHCorrect = 35,
                                               .EACorrect = 24, .AGCorrect = 18,
                                               .GTCorrect = 18, .SSCorrect = 20,
                                               .ALCorrect = 20, .ScienceCorrect = 40}));
}

TEST(ScoreSheet, OneTickCountsForItsQuestionsArea) {
  struct Case { TestId test; int question; CorrectCounters counters; };
  // The cases take first and last questions (English 75, Math 60) and neighbours in different
  // areas (Math 6 and 7). Each uses a fresh sheet, so exactly one counter should read 1.
  const Case kCases[] = {
      {TestId::English, 1, {.UMCorrect = 1}},   {TestId::English, 3, {.RHCorrect = 1}},
      {TestId::English, 75, {.RHCorrect = 1}},  {TestId::Math, 1, {.AGCorrect = 1}},
      {TestId::Math, 6, {.EACorrect = 1}},      {TestId::Math, 7, {.GTCorrect = 1}},
      {TestId::Math, 12, {.GTCorrect = 1}},     {TestId::Math, 48, {.EACorrect = 1}},
      {TestId::Math, 60, {.GTCorrect = 1}},     {TestId::Reading, 21, {.ALCorrect = 1}},
      {TestId::Reading, 40, {.SSCorrect = 1}},  {TestId::Science, 40, {.ScienceCorrect = 1}},
  };
  for (const Case& c : kCases) {
    ScoreSheet sheet;
    sheet.SetMark(c.test, c.question, true);
    sheet.Recount(c.test);
    EXPECT_EQ(sheet.counters(), c.counters) << "test " << static_cast<int>(c.test)
                                            << " question " << c.question;
  }
}

TEST(ScoreSheet, UntickingAndRecountingLowersTheCount) {
  ScoreSheet sheet;
  sheet.SetMark(TestId::English, 1, true);
  sheet.SetMark(TestId::English, 2, true);
  sheet.Recount(TestId::English);
  ASSERT_EQ(sheet.counters().UMCorrect, 2);

  sheet.SetMark(TestId::English, 1, false);
  sheet.Recount(TestId::English);
  EXPECT_EQ(sheet.counters().UMCorrect, 1);
  EXPECT_FALSE(sheet.GetMark(TestId::English, 1));
  EXPECT_TRUE(sheet.GetMark(TestId::English, 2));
}

// Every test's marks are cleared, but only `recounted` is recounted. Its areas drop to zero, while
// every other area keeps its full count because counters move only on Recount.
TEST(ScoreSheet, RecountTouchesOnlyItsOwnTest) {
  for (TestId recounted : kAllTests) {
    ScoreSheet sheet = testing::SheetWithEveryQuestionTicked();
    for (int q = 1; q <= QuestionCount(recounted); ++q) sheet.SetMark(recounted, q, false);
    // The other tests' marks are cleared too, without a recount: their counters must stay.
    for (TestId other : kAllTests) {
      if (other == recounted) continue;
      for (int q = 1; q <= QuestionCount(other); ++q) sheet.SetMark(other, q, false);
    }
    const CorrectCounters before = sheet.counters();
    sheet.Recount(recounted);

    CorrectCounters expected = before;
    switch (recounted) {
      case TestId::English: expected.UMCorrect = expected.RHCorrect = 0; break;
      case TestId::Math: expected.EACorrect = expected.AGCorrect = expected.GTCorrect = 0; break;
      case TestId::Reading: expected.SSCorrect = expected.ALCorrect = 0; break;
      case TestId::Science: expected.ScienceCorrect = 0; break;
    }
    EXPECT_EQ(sheet.counters(), expected) << "recounted test " << static_cast<int>(recounted);
  }
}

// MarkQuestions with a list ticks exactly the listed questions and clears the rest of that test,
// even ones ticked before. Other tests' counters stay as they were.
TEST(MarkQuestions, ReplacesTheTestsMarksAndRecountsOnlyThatTest) {
  ScoreSheet sheet = testing::SheetWithEveryQuestionTicked();
  const CorrectCounters before = sheet.counters();
  // Question 1 counts for UM, question 3 for RH.
  MarkQuestions(sheet, TestId::English, std::array{1, 3});
  for (int q = 1; q <= QuestionCount(TestId::English); ++q) {
    EXPECT_EQ(sheet.GetMark(TestId::English, q), q == 1 || q == 3) << "question " << q;
  }
  CorrectCounters expected = before;
  expected.UMCorrect = expected.RHCorrect = 1;
  EXPECT_EQ(sheet.counters(), expected);

  // With a predicate, q > 30 over Science's 40 questions ticks 31 to 40, which gives 10.
  MarkQuestions(sheet, TestId::Science, [](int q) { return q > 30; });
  EXPECT_EQ(sheet.counters().ScienceCorrect, 10);
  EXPECT_TRUE(sheet.GetMark(TestId::Science, 31));
  EXPECT_FALSE(sheet.GetMark(TestId::Science, 30));
}

// Reading has 40 questions, so 41 throws. Had question 2's list been applied, every other Reading
// mark would have been cleared; all staying ticked shows the throw comes before any mark changes.
TEST(MarkQuestions, AListWithAQuestionOffTheTestChangesNothing) {
  ScoreSheet sheet = testing::SheetWithEveryQuestionTicked();
  EXPECT_THROW(MarkQuestions(sheet, TestId::Reading, std::array{2, 41}), std::out_of_range);
  for (int q = 1; q <= QuestionCount(TestId::Reading); ++q) {
    ASSERT_TRUE(sheet.GetMark(TestId::Reading, q)) << "question " << q;
  }
  EXPECT_EQ(sheet.counters(), testing::SheetWithEveryQuestionTicked().counters());
}

// The cases are zero, one past each test's last question and a negative number. After the throws,
// recounting every test still finds no mark and zero counters, so nothing was stored.
TEST(ScoreSheet, QuestionsOffTheTestAreRejectedAndStoreNothing) {
  struct Case { TestId test; int question; };
  constexpr Case kCases[] = {{TestId::English, 0},  {TestId::English, 76}, {TestId::Math, 61},
                             {TestId::Reading, 41}, {TestId::Science, -1}, {TestId::Math, 0}};
  for (const Case& c : kCases) {
    ScoreSheet sheet;
    EXPECT_THROW(sheet.SetMark(c.test, c.question, true), std::out_of_range);
    EXPECT_THROW((void)sheet.GetMark(c.test, c.question), std::out_of_range);
    for (TestId test : kAllTests) {
      sheet.Recount(test);
      for (int q = 1; q <= QuestionCount(test); ++q) ASSERT_FALSE(sheet.GetMark(test, q));
    }
    EXPECT_EQ(sheet.counters(), CorrectCounters{});
  }
}

}  // namespace
}  // namespace vantor
