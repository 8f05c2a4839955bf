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
  // The sheet must hold its responses, as a SheetFile that keeps them hands them on.
  void Add(const ScoredSheet& sheet);

  // The figures so far; `input` names the class file.
  [[nodiscard]] ClassSummary Summary(std::string input) const;

 private:
  // Per answer a question got: how many sheets gave it, and the sum of their raw scores T on
  // the test. Whether an answer is correct is settled from the key once, at the end, which
  // keeps adding a sheet to two additions per question.
  struct QuestionTally {
    std::array<std::uint64_t, kResponseKinds> answers{};
    std::array<std::uint64_t, kResponseKinds> raw_totals{};
  };
  struct TestTally {
    std::uint64_t raw = 0;      // the sum of the raw scores T
    std::uint64_t squares = 0;  // and of their squares
  };
  // How many sheets have each scale score, from 0, in one results row.
  using ScaleCounts = std::array<std::uint64_t, kTopScale + 1>;

  // How many answered it correctly, and the sum of x * T, x 1 for them and 0 for the rest.
  struct Correct {
    std::uint64_t sheets = 0;
    std::uint64_t raw_total = 0;
  };

  [[nodiscard]] Correct CorrectOf(TestId test, int question) const;
  [[nodiscard]] QuestionFigures FiguresOf(TestId test, int question) const;
  [[nodiscard]] std::optional<double> ReliabilityOf(TestId test) const;

  std::uint64_t sheets_ = 0;
  std::array<std::array<QuestionTally, kMostQuestions>, kAllTests.size()> questions_{};
  std::array<TestTally, kAllTests.size()> tests_{};
  std::array<ScaleCounts, kReportRows.size()> scales_{};
};

}  // namespace vantor::classfile
