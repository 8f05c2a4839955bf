#pragma once

#include <array>
#include <vector>

#include "core/test_id.h"

namespace vantor {

// The questions of one answer sheet that did not count, per test in TestId order, each list in
// ascending order of question number.
struct MissedQuestions {
  std::array<std::vector<int>, kAllTests.size()> missed;   // answered wrongly or marked twice
  std::array<std::vector<int>, kAllTests.size()> omitted;  // left blank

  friend bool operator==(const MissedQuestions&, const MissedQuestions&) = default;
};

}  // namespace vantor
