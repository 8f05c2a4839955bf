#pragma once

#include <string_view>

#include "core/test_id.h"

namespace vantor {

// The letters that question `question` of a test offers on the printed form, in the order of
// its bubbles: A, B, C, D on odd-numbered questions and F, G, H, J on even ones, with a fifth,
// E or K, in Mathematics. Sheets that write A to E on every question mean the letter at the
// same place here.
std::string_view OfferedLetters(TestId test, int question);

// The letters that count as a correct answer to the question: its key letter, or any letter it
// offers where the key is open, as a student ticking it in the window would count it.
std::string_view CorrectLetters(TestId test, int question);

}  // namespace vantor
