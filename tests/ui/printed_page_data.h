#pragma once

#include <vector>

#include "core/score_sheet.h"
#include "tests/ui/pdf_words.h"

namespace vantor::testing {

// A student with a different score on nearly every row, so that the numbers differ in width
// from row to row.
inline constexpr CorrectCounters kVariedCounters = {
    .UMCorrect = 31, .RHCorrect = 17, .EACorrect = 20, .AGCorrect = 7,
    .GTCorrect = 12, .SSCorrect = 9,  .ALCorrect = 16, .ScienceCorrect = 26};

// The results page of that student as Print drew it from the window's own controls, before
// the page had a painter of its own: the words and boxes of `pdftotext -bbox`, metadata left out.
inline std::vector<PdfWord> PageAsTheWindowDrewIt() {
  return WordsOfFile(":/data/printed-results-words.xhtml");
}

}  // namespace vantor::testing
