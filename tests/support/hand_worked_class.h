#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/answer_keys.h"
#include "core/test_id.h"
#include "tests/support/class_files.h"

namespace vantor::testing {

// Six sheets that answer every question as the key does, but English 1 to 4, whose keys are
// D, G, D and F. The figures the tests expect of it are worked out by hand beside them.
//
//   sheet  E1  E2  E3  E4   rest of English (of E1-E4)
//   1      D   G   D   F    4
//   2      D   G   D   F    4
//   3      D   G   D   F    4
//   4      D   G   D   H    3
//   5      D   F   A   -    1
//   6      AB  F   A   H    0     (AB: two letters marked)
//
// One column per question, so that a cell can hold two letters.
inline std::string HandWorkedClass() {
  const std::vector<std::vector<std::string>> first_four = {
      {"D", "G", "D", "F"}, {"D", "G", "D", "F"}, {"D", "G", "D", "F"},
      {"D", "G", "D", "H"}, {"D", "F", "A", ""},  {"AB", "F", "A", "H"},
  };
  std::string text = QuestionHeader("id") + "\n";
  for (std::size_t sheet = 0; sheet < first_four.size(); ++sheet) {
    text += "S" + std::to_string(sheet + 1);
    for (TestId test : kAllTests) {
      for (int q = 1; q <= QuestionCount(test); ++q) {
        const bool varies = test == TestId::English && q <= 4;
        text += ',';
        // Reading 19's key is open; any one answer counts.
        text += varies ? first_four[sheet][static_cast<std::size_t>(q - 1)]
                       : std::string(1, AnswerKey(test)[static_cast<std::size_t>(q - 1)]);
      }
    }
    text += "\n";
  }
  return text;
}

// Eight sheets of rising ability on English, right on its first 10, 20 ... 70 questions and
// then on all 75, blank on the rest and on the other tests; on E2 (key G) the four strongest
// chose H and the four weakest the key.
inline std::string MiskeyedClass() {
  const std::string_view key = AnswerKey(TestId::English);
  std::vector<Answers> sheets;
  for (std::size_t right = 10; right <= 80; right += 10) {
    Answers answers = AllBlank();
    std::string& english = answers[static_cast<std::size_t>(TestId::English)];
    english.replace(0, std::min(right, key.size()), key.substr(0, right));
    english[1] = right > 40 ? 'H' : 'G';
    sheets.push_back(answers);
  }
  return ClassOf(sheets);
}

}  // namespace vantor::testing
