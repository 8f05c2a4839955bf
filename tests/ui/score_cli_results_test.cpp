#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "classfile/csv_reader.h"
#include "classfile/sheet_file.h"
#include "core/answer_keys.h"
#include "tests/ui/window_testing.h"
#include "ui/results_window.h"

namespace vantor {
namespace {

// Answers to every question of a test, in the one-column form: `right_every`-th questions get
// the key's letter, and the rest a letter the question takes that is not the key's, or - for
// every `blank_every`-th.
std::string Answers(TestId test, int right_every, int blank_every) {
  std::string letters(AnswerKey(test));
  for (int q = 1; q <= QuestionCount(test); ++q) {
    char& letter = letters[static_cast<std::size_t>(q - 1)];
    if (q % right_every == 0) continue;
    const char first = q % 2 == 1 ? 'A' : 'F';
    letter = q % blank_every == 0 ? '-' : letter == first ? static_cast<char>(first + 1) : first;
  }
  return letters;
}

// What vantor-score makes of a class file of one sheet.
classfile::ScoredSheet ScoreWithTheCommandLine(const std::string& text) {
  classfile::CsvReader csv([text, at = std::size_t{0}](char* into, std::size_t most) mutable {
    const std::size_t size = std::min(most, text.size() - at);
    text.copy(into, size, at);
    at += size;
    return size;
  });
  classfile::Diagnostics diagnostics;
  classfile::SheetFile file(csv, classfile::LetterScheme::Form, diagnostics);
  classfile::ScoredSheet sheet;
  EXPECT_TRUE(file.ReadHeader());
  EXPECT_EQ(file.Next(sheet), classfile::SheetFile::Status::Scored);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.Format("-");
  return sheet;
}

// The program's two ways to the scores agree: ticking a sheet's correct questions in the
// window, and handing the sheet's letters to the command line.
TEST(ScoreCliResultsTest, TheResultsWindowShowsWhatTheCommandLineWritesForTheSameSheet) {
  struct Case {
    int right_every;  // per test, in TestId order
    int blank_every;
  };
  const std::vector<std::array<Case, 4>> sheets = {
      {{{1, 100}, {1, 100}, {1, 100}, {1, 100}}},  // every answer right
      {{{2, 7}, {3, 5}, {1, 100}, {4, 3}}},
      {{{5, 2}, {2, 100}, {3, 4}, {2, 9}}},
      {{{100, 1}, {100, 1}, {100, 1}, {100, 1}}},  // left blank
  };
  for (const auto& cases : sheets) {
    std::string row = "x";
    ScoreSheet ticked;
    for (TestId test : kAllTests) {
      const Case& c = cases[static_cast<std::size_t>(test)];
      const std::string letters = Answers(test, c.right_every, c.blank_every);
      row += ',' + letters;
      MarkQuestions(ticked, test, [&](int q) {
        const auto i = static_cast<std::size_t>(q - 1);
        return letters[i] == AnswerKey(test)[i];
      });
    }
    const classfile::ScoredSheet scored =
        ScoreWithTheCommandLine("id,english,math,reading,science\n" + row + "\n");

    testing::FakePrintService printing;
    std::unique_ptr<ResultsWindow> window(ResultsWindow::Load(ticked, printing));
    for (std::size_t i = 0; i < kReportRows.size(); ++i) {
      const RowResult& result = scored.results[i];
      EXPECT_EQ(testing::Child<QLabel>(window.get(), QString("lblSS_%1").arg(i))->text(),
                QString::number(result.scale))
          << "row " << i << " of " << row;
      EXPECT_EQ(testing::Child<QLabel>(window.get(), QString("lblPAB_%1").arg(i))->text(),
                QString::number(result.percent) + "%")
          << "row " << i << " of " << row;
    }
  }
}

}  // namespace
}  // namespace vantor
