/*
 * Validates question numbers against each test's count and throws std::out_of_range for any number
 * outside it.
 */
#include "core/test_id.h"

#include <stdexcept>
#include <string>

namespace vantor {

void RequireQuestion(TestId test, int question) {
  if (question < 1 || question > QuestionCount(test)) {
    throw std::out_of_range("question " + std::to_string(question) + " is not on this test");
  }
}

}  // namespace vantor
