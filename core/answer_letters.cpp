#include "core/answer_letters.h"

namespace vantor {

std::string_view OfferedLetters(TestId test, int question) {
  constexpr std::string_view kOdd = "ABCDE";
  constexpr std::string_view kEven = "FGHJK";
  const std::size_t choices = test == TestId::Math ? 5 : 4;
  return (question % 2 == 1 ? kOdd : kEven).substr(0, choices);
}

}  // namespace vantor
