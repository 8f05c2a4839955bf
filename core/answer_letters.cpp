/*
 * Gives each question's bubble letters from its number's parity and test, and its correct letters
 * from the answer key.
 */
#include "core/answer_letters.h"

#include "core/answer_keys.h"

namespace vantor {

std::string_view OfferedLetters(TestId test, int question) {
  constexpr std::string_view kOdd = "ABCDE";
  constexpr std::string_view kEven = "FGHJK";
  const std::size_t choices = test == TestId::Math ? 5 : 4;
  // Math question 4 offers "FGHJK"; Reading question 3 offers "ABCD".
  return (question % 2 == 1 ? kOdd : kEven).substr(0, choices);
}

std::string_view CorrectLetters(TestId test, int question) {
  if (KeyIsOpen(test, question)) return OfferedLetters(test, question);
  return AnswerKey(test).substr(static_cast<std::size_t>(question - 1), 1);
}

}  // namespace vantor
