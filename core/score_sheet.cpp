/*
 * Stores the tick for every question of the four tests in one flat array and derives the per-area
 * correct counts from it. SetMark and GetMark only touch the marks. The counters change only on
 * Recount, which MarkQuestions calls after setting a whole test, so a test's counters match its
 * marks only once Recount has run for that test.
 */
#include "core/score_sheet.h"

#include <algorithm>

namespace vantor {
namespace {

// Gives the offset of a test's run in marks_, the summed question counts of the tests before it:
// English 0, Math 75, Reading 135 and Science 175.
std::size_t FirstMark(TestId test) {
  std::size_t first = 0;
  for (TestId earlier : kAllTests) {
    if (earlier == test) break;
    first += static_cast<std::size_t>(QuestionCount(earlier));
  }
  return first;
}

}  // namespace

void ScoreSheet::SetMark(TestId test, int question, bool mark) {
  RequireQuestion(test, question);
  marks_[FirstMark(test) + static_cast<std::size_t>(question - 1)] = mark;
}

bool ScoreSheet::GetMark(TestId test, int question) const {
  RequireQuestion(test, question);
  return marks_[FirstMark(test) + static_cast<std::size_t>(question - 1)];
}

std::int16_t CorrectCounters::*CorrectCounters::CounterOf(std::optional<SubscoreArea> area) {
  // In SubscoreArea order.
  static constexpr std::int16_t CorrectCounters::*kAreaCounters[] = {
      &CorrectCounters::UMCorrect, &CorrectCounters::RHCorrect, &CorrectCounters::EACorrect,
      &CorrectCounters::AGCorrect, &CorrectCounters::GTCorrect, &CorrectCounters::SSCorrect,
      &CorrectCounters::ALCorrect};
  // Indexing by the enum's value relies on kAreaCounters following SubscoreArea order.
  return area ? kAreaCounters[static_cast<std::size_t>(*area)] : &CorrectCounters::ScienceCorrect;
}

std::int16_t CorrectCounters::TotalOf(TestId test) const {
  const auto sum = [](auto... counts) { return static_cast<std::int16_t>((counts + ...)); };
  switch (test) {
    case TestId::English: return sum(UMCorrect, RHCorrect);
    case TestId::Math: return sum(EACorrect, AGCorrect, GTCorrect);
    case TestId::Reading: return sum(SSCorrect, ALCorrect);
    case TestId::Science: return ScienceCorrect;
  }
  return 0;
}

void ScoreSheet::Recount(TestId test) {
  const auto areas = QuestionAreas(test);
  const bool* marks = &marks_[FirstMark(test)];
  // Zeroing through the questions' own areas reaches exactly this test's counters.
  for (const auto area : areas) counters_.*CorrectCounters::CounterOf(area) = 0;
  // Each ticked question then raises its area's counter; for example, a ticked English question 1,
  // a UM question, raises UMCorrect.
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (marks[i]) ++(counters_.*CorrectCounters::CounterOf(areas[i]));
  }
}

void MarkQuestions(ScoreSheet& sheet, TestId test, const std::function<bool(int)>& ticked) {
  for (int q = 1; q <= QuestionCount(test); ++q) sheet.SetMark(test, q, ticked(q));
  sheet.Recount(test);
}

void MarkQuestions(ScoreSheet& sheet, TestId test, std::span<const int> questions) {
  // Every question is checked before any mark is set, so a bad number leaves the sheet untouched;
  // a duplicate number just ticks the same question.
  for (const int q : questions) RequireQuestion(test, q);
  MarkQuestions(sheet, test,
                [&](int q) { return std::ranges::find(questions, q) != questions.end(); });
}

}  // namespace vantor
