#pragma once

#include "core/score_sheet.h"

namespace vantor::testing {

inline bool AnyAbove(const CorrectCounters& c, const CorrectCounters& limit) {
  return c.UMCorrect > limit.UMCorrect || c.RHCorrect > limit.RHCorrect ||
         c.EACorrect > limit.EACorrect || c.AGCorrect > limit.AGCorrect ||
         c.GTCorrect > limit.GTCorrect || c.SSCorrect > limit.SSCorrect ||
         c.ALCorrect > limit.ALCorrect || c.ScienceCorrect > limit.ScienceCorrect;
}

// A sheet whose counters equal `wanted`, reached by ticking questions from the first (or, with
// `from_last`, from the last) and leaving out each one its area no longer needs.
inline ScoreSheet SheetWithCounters(const CorrectCounters& wanted, bool from_last = false) {
  ScoreSheet sheet;
  for (TestId test : kAllTests) {
    const int count = QuestionCount(test);
    for (int i = 0; i < count; ++i) {
      const int q = from_last ? count - i : i + 1;
      sheet.SetMark(test, q, true);
      sheet.Recount(test);
      if (AnyAbove(sheet.counters(), wanted)) {
        sheet.SetMark(test, q, false);
        sheet.Recount(test);
      }
    }
  }
  return sheet;
}

inline ScoreSheet SheetWithEveryQuestionTicked() {
  ScoreSheet sheet;
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) sheet.SetMark(test, q, true);
    sheet.Recount(test);
  }
  return sheet;
}

}  // namespace vantor::testing
