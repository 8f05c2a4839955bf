#pragma once

#include <string>
#include <vector>

#include "core/answer_keys.h"
#include "core/test_id.h"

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
  constexpr char kPrefixes[] = {'E', 'M', 'R', 'S'};
  std::string text = "id";
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      text += ',' + std::string(1, kPrefixes[static_cast<std::size_t>(test)]) + std::to_string(q);
    }
  }
  text += "\n";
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

}  // namespace vantor::testing
