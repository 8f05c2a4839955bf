#pragma once

#include <vector>

#include "core/score_sheet.h"

namespace vantor::testing {

// A sheet whose counters equal `wanted`, reached by ticking questions from the first (or, with
// `from_last`, from the last) and leaving out each one its area no longer needs.
inline ScoreSheet SheetWithCounters(const CorrectCounters& wanted, bool from_last = false) {
  ScoreSheet sheet;
  for (TestId test : kAllTests) {
    const int count = QuestionCount(test);
    CorrectCounters ticked;
    std::vector<int> questions;
    for (int i = 0; i < count; ++i) {
      const int q = from_last ? count - i : i + 1;
      const auto counter = CorrectCounters::CounterOf(ClassifyQuestion(test, q));
      if (ticked.*counter < wanted.*counter) {
        ++(ticked.*counter);
        questions.push_back(q);
      }
    }
    MarkQuestions(sheet, test, questions);
  }
  return sheet;
}

inline ScoreSheet SheetWithEveryQuestionTicked() {
  ScoreSheet sheet;
  for (TestId test : kAllTests) MarkQuestions(sheet, test, [](int) { return true; });
  return sheet;
}

}  // namespace vantor::testing
