#pragma once

#include <array>

namespace vantor {

// The four tests of the practice form, in the order the program shows them.
enum class TestId { English, Math, Reading, Science };

inline constexpr std::array kAllTests{TestId::English, TestId::Math, TestId::Reading,
                                      TestId::Science};

// Questions are numbered from 1 to this count.
constexpr int QuestionCount(TestId test) {
  switch (test) {
    case TestId::English: return 75;
    case TestId::Math: return 60;
    case TestId::Reading: return 40;
    case TestId::Science: return 40;
  }
  return 0;
}

// The most questions any test has, and so the highest raw score a scale table is asked for.
inline constexpr int kMostQuestions = [] {
  int most = 0;
  for (TestId test : kAllTests) most = QuestionCount(test) > most ? QuestionCount(test) : most;
  return most;
}();

// A question number outside 1..QuestionCount(test) is the caller's error: std::out_of_range.
void RequireQuestion(TestId test, int question);

}  // namespace vantor
