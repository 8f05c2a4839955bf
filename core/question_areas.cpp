/*
 * Maps every question of each test to its subscore area by running a list-based rule at compile
 * time and storing the result as one fixed column per test, so QuestionAreas and ClassifyQuestion
 * only index an array at run time. Classify decides one question, Tabulate runs it over a test's
 * questions, and kAreaOfQuestion holds the four columns in TestId order.
 */
#include "core/question_areas.h"

#include <algorithm>
#include <array>

namespace vantor {
namespace {

// The printed form's area lists; RH, GT and SS are the questions left over.
constexpr int kUsageMechanics[] = {
    1,  2,  5,  6,  8,  10, 13, 14, 16, 18, 20, 22, 23, 26, 27, 29, 30, 31, 32, 38,
    40, 41, 42, 43, 47, 50, 51, 53, 54, 55, 57, 58, 59, 62, 64, 65, 67, 68, 71, 72};
constexpr int kPreAlgebraElemAlgebra[] = {2,  3,  4,  5,  6,  8,  9,  10, 11, 13, 16, 18,
                                          20, 22, 24, 26, 29, 31, 32, 34, 37, 38, 48, 52};
constexpr int kInterAlgebraCoordGeometry[] = {1,  14, 17, 19, 21, 23, 25, 33, 36,
                                              39, 41, 46, 47, 50, 53, 55, 56, 59};

constexpr bool Contains(std::span<const int> list, int question) {
  return std::ranges::find(list, question) != list.end();
}

// The classification rule, tried in the form's order.
constexpr std::optional<SubscoreArea> Classify(TestId test, int q) {
  switch (test) {
    case TestId::English:
      return Contains(kUsageMechanics, q) ? SubscoreArea::UM : SubscoreArea::RH;
    case TestId::Math:
      if (Contains(kPreAlgebraElemAlgebra, q)) return SubscoreArea::EA;
      if (Contains(kInterAlgebraCoordGeometry, q)) return SubscoreArea::AG;
      return SubscoreArea::GT;
    case TestId::Reading:
      // Reading questions 1 to 10 and 21 to 30 are AL and the rest are SS; for example, question
      // 25 gives AL and question 15 gives SS.
      return (q < 11 || (q > 20 && q < 31)) ? SubscoreArea::AL : SubscoreArea::SS;
    case TestId::Science:
      return std::nullopt;
  }
  return std::nullopt;
}

// Recounts classify every question of a test, so the rule is applied once, at compile time.
using AreaColumn = std::array<std::optional<SubscoreArea>, QuestionCount(TestId::English)>;

// Every column is sized for English, the longest test at 75 questions, so entries past
// QuestionCount(test) stay nullopt and QuestionAreas cuts them off.
constexpr AreaColumn Tabulate(TestId test) {
  AreaColumn areas{};
  for (int q = 1; q <= QuestionCount(test); ++q) areas[q - 1] = Classify(test, q);
  return areas;
}

constexpr std::array kAreaOfQuestion{Tabulate(TestId::English), Tabulate(TestId::Math),
                                     Tabulate(TestId::Reading), Tabulate(TestId::Science)};

}  // namespace

std::span<const std::optional<SubscoreArea>> QuestionAreas(TestId test) {
  return std::span(kAreaOfQuestion[static_cast<std::size_t>(test)])
      .first(static_cast<std::size_t>(QuestionCount(test)));
}

// The range check comes first, so that question 0, or 61 for Math, throws instead of indexing past
// the span; question q sits at index q - 1.
std::optional<SubscoreArea> ClassifyQuestion(TestId test, int question) {
  RequireQuestion(test, question);
  return QuestionAreas(test)[static_cast<std::size_t>(question - 1)];
}

}  // namespace vantor
