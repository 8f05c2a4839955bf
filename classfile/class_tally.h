#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "classfile/class_summary.h"
#include "classfile/responses.h"
#include "classfile/scored_sheet.h"

namespace vantor::classfile {

// Adds up a class sheet by sheet into counts and sums per question, per letter and per score,
// from which every figure of the item analysis and the class summary follows. It keeps no
// sheet, so its size is the same for ten sheets or ten million.
class ClassTally {
 public:
  // The sheet must hold its responses.
  void Add(const ScoredSheet& sheet);

  // The figures so far; `input` names the class file.
  [[nodiscard]] ClassSummary Summary(std::string input) const;

 private:
  struct QuestionTally {
    std::uint64_t correct = 0;
    std::uint64_t test_total_when_correct = 0;  // the sum of x * T, x its 0 or 1
    std::array<std::uint64_t, kResponseKinds> answers{};
  };
  struct TestTally {
    std::uint64_t raw = 0;      // the sum of the raw scores T
    std::uint64_t squares = 0;  // and of their squares
  };
  // How many sheets have each scale score, from 0, in one results row.
  using ScaleCounts = std::array<std::uint64_t, kTopScale + 1>;

  [[nodiscard]] QuestionFigures FiguresOf(TestId test, int question) const;
  [[nodiscard]] std::optional<double> ReliabilityOf(TestId test) const;

  std::uint64_t sheets_ = 0;
  std::array<std::array<QuestionTally, kMostQuestions>, kAllTests.size()> questions_{};
  std::array<TestTally, kAllTests.size()> tests_{};
  std::array<ScaleCounts, kReportRows.size()> scales_{};
};

}  // namespace vantor::classfile
