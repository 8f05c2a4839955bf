#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "core/question_areas.h"
#include "core/test_id.h"

namespace vantor {

// Correct answers per subscore area, and for Science, which has no areas.
struct CorrectCounters {
  std::int16_t UMCorrect = 0;
  std::int16_t RHCorrect = 0;
  std::int16_t EACorrect = 0;
  std::int16_t AGCorrect = 0;
  std::int16_t GTCorrect = 0;
  std::int16_t SSCorrect = 0;
  std::int16_t ALCorrect = 0;
  std::int16_t ScienceCorrect = 0;

  // The counter of an area; ScienceCorrect for no area.
  static std::int16_t CorrectCounters::*CounterOf(std::optional<SubscoreArea> area);

  // A test's number correct: the sum of its areas' counters.
  [[nodiscard]] std::int16_t TotalOf(TestId test) const;

  friend bool operator==(const CorrectCounters&, const CorrectCounters&) = default;
};

// What the user has ticked, for the whole run: one mark per question, addressed by question
// number from 1, and the counters that Recount derives from the marks.
class ScoreSheet {
 public:
  // Both throw std::out_of_range for a question outside 1..QuestionCount(test).
  void SetMark(TestId test, int question, bool mark);
  [[nodiscard]] bool GetMark(TestId test, int question) const;

  // Counts this test's marks again from zero; the other tests' counters stay as they are.
  void Recount(TestId test);

  [[nodiscard]] const CorrectCounters& counters() const { return counters_; }

 private:
  CorrectCounters counters_;
  // The four tests' marks, one run each, in TestId order.
  std::array<bool, QuestionCount(TestId::English) + QuestionCount(TestId::Math) +
                       QuestionCount(TestId::Reading) + QuestionCount(TestId::Science)>
      marks_{};
};

// The way to fill a sheet from code: set every mark of one test, then recount it, so its
// counters cannot lag behind its marks.
// Ticks question q (1..QuestionCount(test)) exactly when ticked(q) is true.
void MarkQuestions(ScoreSheet& sheet, TestId test, const std::function<bool(int)>& ticked);
// Ticks exactly these questions and unticks the rest. Throws std::out_of_range for a question
// outside 1..QuestionCount(test), before changing anything.
void MarkQuestions(ScoreSheet& sheet, TestId test, std::span<const int> questions);

}  // namespace vantor
