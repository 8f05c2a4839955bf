#include "core/score_sheet.h"

namespace vantor {
namespace {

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

std::int16_t& ScoreSheet::Counter(std::optional<SubscoreArea> area) {
  // In SubscoreArea order.
  static constexpr std::int16_t CorrectCounters::*kAreaCounters[] = {
      &CorrectCounters::UMCorrect, &CorrectCounters::RHCorrect, &CorrectCounters::EACorrect,
      &CorrectCounters::AGCorrect, &CorrectCounters::GTCorrect, &CorrectCounters::SSCorrect,
      &CorrectCounters::ALCorrect};
  return area ? counters_.*kAreaCounters[static_cast<std::size_t>(*area)]
              : counters_.ScienceCorrect;
}

void ScoreSheet::Recount(TestId test) {
  const auto areas = QuestionAreas(test);
  const bool* marks = &marks_[FirstMark(test)];
  // Zeroing through the questions' own areas reaches exactly this test's counters.
  for (const auto area : areas) Counter(area) = 0;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (marks[i]) ++Counter(areas[i]);
  }
}

}  // namespace vantor
