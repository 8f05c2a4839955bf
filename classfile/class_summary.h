#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "classfile/responses.h"
#include "core/question_areas.h"
#include "core/report_row.h"
#include "core/scale_tables.h"
#include "core/test_id.h"

namespace vantor::classfile {

// How a question's discrimination reads, judged on its exact value, not on the rounded one.
enum class QuestionFlag {
  None,
  Weak,   // from 0 up to 0.20: it barely tells the stronger students from the weaker
  Check,  // below 0: the stronger students chose against the key, so the key or the question
          // may be at fault
};

// One question of the item analysis. Figures that need a sheet are none without one.
struct QuestionFigures {
  TestId test = TestId::English;
  int number = 0;
  std::optional<SubscoreArea> area;  // none for Science
  char key = '\0';                   // none for Reading 19, where any one answer counts
  std::uint64_t correct = 0;
  std::optional<std::int64_t> percent_tenths;  // percent correct, in tenths
  std::optional<double> discrimination;  // none where the question or the rest does not vary
  QuestionFlag flag = QuestionFlag::None;
  // How many chose each letter of kResponseLetters as their one answer; none for a letter
  // the question does not offer.
  std::array<std::optional<std::uint64_t>, kResponseLetters.size()> letters{};
  std::uint64_t blank = 0;
  std::uint64_t multiple = 0;
  // The wrong letter chosen most (its place in kResponseLetters), the first in the alphabet
  // of a tie; none when no one chose a wrong letter, or where the key is open.
  std::optional<std::size_t> wrong_letter;
};

// One results row's scale scores over the class.
struct RowFigures {
  ReportRow row = ReportRow::English;
  std::optional<std::int64_t> mean_tenths;
  std::optional<int> median_halves;  // the mean of the two middle scores for an even count
  std::optional<int> lowest;
  std::optional<int> highest;
  // Of the row's questions, answered correctly; none for the Composite.
  std::optional<std::int64_t> percent_tenths;
  // The area of its test with the lowest percent correct, unless all its areas are alike.
  bool weakest = false;
};

// Everything the item analysis and the class summary show.
struct ClassSummary {
  std::string input;  // the class file's name, or "standard input"
  std::uint64_t sheets = 0;
  std::array<std::uint64_t, kHighestScale> composites{};  // how many sheets have each, from 1
  std::array<RowFigures, kReportRows.size()> rows{};
  std::array<std::optional<double>, kAllTests.size()> reliability{};  // KR-20
  std::vector<QuestionFigures> questions;  // every question, test after test
  std::vector<std::size_t> hardest;  // places in `questions` of the ten fewest answered correctly
};

}  // namespace vantor::classfile
