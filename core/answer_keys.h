#pragma once

#include <string>
#include <string_view>

#include "core/test_id.h"

namespace vantor {

// The keyed letters of a test, question 1 first: QuestionCount(test) letters.
std::string_view AnswerKey(TestId test);

// True for the one question whose letter the printed key leaves open, Reading 19. Its caption
// shows a letter of the right set, but no answer can be judged against it.
bool KeyIsOpen(TestId test, int question);

// The check-box caption of a question: its number, a full stop, two blanks and its key ("1.  D").
// Throws std::out_of_range for a question outside 1..QuestionCount(test).
std::string QuestionCaption(TestId test, int question);

}  // namespace vantor
