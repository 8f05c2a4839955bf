#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "classfile/class_summary.h"
#include "classfile/responses.h"
#include "classfile/scored_sheet.h"

namespace vantor::classfile {

// What the tally takes of a scored sheet: its answers, each test's raw score and each results
// row's scale score. Small, so that sheets can be handed to another thread to be tallied.
struct TalliedSheet {
  explicit TalliedSheet(const ScoredSheet& sheet);

  SheetResponses responses;
  std::array<std::uint8_t, kAllTests.size()> raw;
  std::array<std::uint8_t, kReportRows.size()> scales;
};

// How many sheets have each scale score, from 0, in one results row.
using ScaleCounts = std::array<std::uint64_t, kHighestScale + 1>;

// Adds up a class sheet by sheet into counts and sums per question, per letter and per score,
// from which every figure of the item analysis and the class summary follows. It keeps no
// sheet, so its size is the same for ten sheets or ten million.
class ClassTally {
 public:
  ClassTally();

  // The sheet must hold its responses, as a SheetFile that keeps them hands them on.
  void Add(const TalliedSheet& sheet);

  // The figures so far; `input` names the class file.
  [[nodiscard]] ClassSummary Summary(std::string input) const;

 private:
  // How many sheets gave each answer to a question, and the sum of the raw scores T on its test
  // of those who answered it correctly. A question offers A to E or F to K, never both, so its
  // letters share five counters by their place among those it offers; with blank and multiple
  // and the sum, a question fills one cache line, which keeps the whole tally close at hand.
  static constexpr std::size_t kSlots = 7;
  struct alignas(64) QuestionTally {
    std::array<std::uint64_t, kSlots> answers{};
    std::uint64_t raw_when_correct = 0;
  };
  // The slots whose answers count as correct for a question, one bit each.
  using CorrectAnswers = std::uint8_t;
  struct TestTally {
    std::uint64_t raw = 0;      // the sum of the raw scores T
    std::uint64_t squares = 0;  // and of their squares
  };
  // How many answered it correctly, and the sum of x * T, x 1 for them and 0 for the rest.
  struct Correct {
    std::uint64_t sheets = 0;
    std::uint64_t raw_total = 0;
  };

  [[nodiscard]] Correct CorrectOf(TestId test, int question) const;
  [[nodiscard]] QuestionFigures FiguresOf(TestId test, int question) const;
  [[nodiscard]] std::optional<double> ReliabilityOf(TestId test) const;

  std::array<std::array<CorrectAnswers, kMostQuestions>, kAllTests.size()> correct_{};
  std::uint64_t sheets_ = 0;
  std::array<std::array<QuestionTally, kMostQuestions>, kAllTests.size()> questions_{};
  std::array<TestTally, kAllTests.size()> tests_{};
  std::array<ScaleCounts, kReportRows.size()> scales_{};
};

}  // namespace vantor::classfile
