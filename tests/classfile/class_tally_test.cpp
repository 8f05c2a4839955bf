#include "classfile/class_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classfile/csv_reader.h"
#include "classfile/figure_text.h"
#include "classfile/sheet_file.h"
#include "tests/support/class_files.h"
#include "tests/support/hand_worked_class.h"

namespace vantor::classfile {
namespace {

// Scores a class file as vantor-score does and tallies every sheet.
ClassSummary Summarise(const std::string& text) {
  std::size_t at = 0;
  CsvReader csv([&](char* into, std::size_t most) {
    const std::size_t size = std::min(most, text.size() - at);
    text.copy(into, size, at);
    at += size;
    return size;
  });
  Diagnostics diagnostics;
  SheetFile sheets(csv, LetterScheme::Form, diagnostics);
  sheets.KeepResponses();
  ClassTally tally;
  if (sheets.ReadHeader()) {
    ScoredSheet sheet;
    for (SheetFile::Status status; (status = sheets.Next(sheet)) != SheetFile::Status::End;) {
      if (status == SheetFile::Status::Scored) tally.Add(TalliedSheet(sheet));
    }
  }
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.Format("class");
  return tally.Summary("class.csv");
}

const QuestionFigures& Question(const ClassSummary& summary, TestId test, int number) {
  return *std::ranges::find_if(summary.questions, [&](const QuestionFigures& question) {
    return question.test == test && question.number == number;
  });
}

// The class of tests/support/hand_worked_class.h. Of E1 to E4, x is 1 for a correct answer;
// T is the sheet's raw score on E1 to E4 (71 more on the rest of English, the same for all,
// which changes no variance):
//
//   sheet  E1 E2 E3 E4  T
//   1      1  1  1  1   4
//   2      1  1  1  1   4
//   3      1  1  1  1   4
//   4      1  1  1  0   3
//   5      1  0  0  0   1
//   6      0  0  0  0   0
//   correct 5  4  4  3
TEST(ClassTally, WorksOutTheHandWorkedClass) {
  const ClassSummary summary = Summarise(testing::HandWorkedClass());
  ASSERT_EQ(summary.sheets, 6u);
  ASSERT_EQ(summary.questions.size(), 215u);

  // Percent correct: 5 of 6 is 83.33, 4 of 6 is 66.67, 3 of 6 is 50.
  const QuestionFigures& e1 = Question(summary, TestId::English, 1);
  const QuestionFigures& e2 = Question(summary, TestId::English, 2);
  const QuestionFigures& e4 = Question(summary, TestId::English, 4);
  EXPECT_EQ(e1.percent_tenths, 833);
  EXPECT_EQ(e2.percent_tenths, 667);
  EXPECT_EQ(e4.percent_tenths, 500);
  EXPECT_EQ(Question(summary, TestId::Math, 1).percent_tenths, 1000);

  // E4: x = 1 1 1 0 0 0, y = T - x = 3 3 3 3 1 0. Sum x = 3, sum y = 13, sum xy = 9,
  // sum y^2 = 37. cov = 9/6 - (1/2)(13/6) = 5/12; var x = 1/4;
  // var y = 37/6 - (13/6)^2 = 53/36. r = (5/12) / sqrt(1/4 x 53/36) = 5 / sqrt(53) = 0.6868.
  ASSERT_TRUE(e4.discrimination.has_value());
  EXPECT_NEAR(*e4.discrimination, 0.6868, 0.0001);
  EXPECT_EQ(DecimalText(*e4.discrimination, 3), "0.687");
  EXPECT_EQ(e4.flag, QuestionFlag::None);
  // Everyone answered E5 alike: it does not vary, so it has none.
  EXPECT_FALSE(Question(summary, TestId::English, 5).discrimination.has_value());

  // E4's letters: F three times, H twice, one blank.
  EXPECT_EQ(e4.letters[kResponseLetters.find('F')], 3u);
  EXPECT_EQ(e4.letters[kResponseLetters.find('G')], 0u);
  EXPECT_EQ(e4.letters[kResponseLetters.find('H')], 2u);
  EXPECT_FALSE(e4.letters[kResponseLetters.find('A')].has_value());  // an odd question's letter
  EXPECT_EQ(e4.blank, 1u);
  EXPECT_EQ(e4.wrong_letter, kResponseLetters.find('H'));
  // E1's one wrong answer is a double mark, which is no letter.
  EXPECT_EQ(e1.multiple, 1u);
  EXPECT_FALSE(e1.wrong_letter.has_value());

  // KR-20 of English, k = 75: sum p(1 - p) = (5 + 8 + 8 + 9) / 36 = 30/36 (the other 71
  // questions add 0); var T = 58/6 - (16/6)^2 = 92/36.
  // 75/74 x (1 - 30/92) = 0.6830.
  ASSERT_TRUE(summary.reliability[0].has_value());
  EXPECT_NEAR(*summary.reliability[0], 0.6830, 0.0001);
  // Every sheet got every Mathematics question right: its raw scores do not vary.
  EXPECT_FALSE(summary.reliability[1].has_value());

  // English raw scores 75 75 75 74 72 71 are scale scores 36 36 36 35 33 33; the median of six
  // is the mean of the third and fourth smallest, 35 and 36.
  const RowFigures& english = summary.rows[Index(ReportRow::English)];
  EXPECT_EQ(english.median_halves, 71);
  EXPECT_EQ(HalvesText(*english.median_halves), "35.5");
  EXPECT_EQ(english.mean_tenths, 348);  // 209 / 6 = 34.83
  EXPECT_EQ(english.lowest, 33);
  EXPECT_EQ(english.highest, 36);
  // 71 x 6 + 5 + 4 + 4 + 3 = 442 of 450 answers correct.
  EXPECT_EQ(english.percent_tenths, 982);
  EXPECT_FALSE(summary.rows[Index(ReportRow::Composite)].percent_tenths.has_value());
  // Usage/Mechanics has 40 questions, 2 of them varying (E1, E2: 9 of 12 correct), so 237 of
  // 240; Rhetorical Skills 35 with E3, E4 (7 of 12), so 205 of 210: the weaker of the two.
  EXPECT_EQ(summary.rows[Index(ReportRow::UM)].percent_tenths, 988);
  EXPECT_EQ(summary.rows[Index(ReportRow::RH)].percent_tenths, 976);
  EXPECT_FALSE(summary.rows[Index(ReportRow::UM)].weakest);
  EXPECT_TRUE(summary.rows[Index(ReportRow::RH)].weakest);
  // All of Mathematics right: no area is weaker than another.
  for (ReportRow row : {ReportRow::EA, ReportRow::AG, ReportRow::GT}) {
    EXPECT_FALSE(summary.rows[Index(row)].weakest);
  }

  // The ten hardest: E4 (3 correct), E2 and E3 (4, tied: in question order), E1 (5), then six
  // that everyone got right, in test and question order.
  std::vector<std::pair<TestId, int>> hardest;
  for (const std::size_t at : summary.hardest) {
    hardest.emplace_back(summary.questions[at].test, summary.questions[at].number);
  }
  const std::vector<std::pair<TestId, int>> expected = {
      {TestId::English, 4}, {TestId::English, 2}, {TestId::English, 3}, {TestId::English, 1},
      {TestId::English, 5}, {TestId::English, 6}, {TestId::English, 7}, {TestId::English, 8},
      {TestId::English, 9}, {TestId::English, 10}};
  EXPECT_EQ(hardest, expected);
}

// The class of MiskeyedClass(): on E2 (key G) the four strongest chose H and the four weakest
// the key.
TEST(ClassTally, AMiskeyedQuestionHasANegativeDiscriminationAndIsMarkedToCheck) {
  const ClassSummary summary = Summarise(testing::MiskeyedClass());
  const QuestionFigures& e2 = Question(summary, TestId::English, 2);
  ASSERT_TRUE(e2.discrimination.has_value());
  EXPECT_LT(*e2.discrimination, 0);
  EXPECT_EQ(e2.flag, QuestionFlag::Check);
  EXPECT_EQ(e2.wrong_letter, kResponseLetters.find('H'));
  // Its neighbours, answered by the stronger half only, tell them apart well.
  EXPECT_EQ(Question(summary, TestId::English, 45).flag, QuestionFlag::None);
}

// "Weak" runs from 0 up to 0.20, judged on the exact value, not on the three decimals shown.
// Each sheet answers E1 (x: 1 when right) and the first y of E2 to E5 right, the rest blank.
TEST(ClassTally, JudgesWeakAndCheckOnTheExactValue) {
  struct Case {
    const char* proves;
    std::vector<int> x;
    std::vector<int> y;
    const char* shown;
    QuestionFlag flag;
  };
  const Case kCases[] = {
      // n = 6, sum x = 1, sum y = 4, sum y^2 = 6, sum xy = 1:
      // r = (6 - 4) / sqrt((6 - 1) (36 - 16)) = 2 / 10 = 0.2 exactly.
      {"0.20 is weak", {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 2, 1}, "0.200", QuestionFlag::Weak},
      // n = 5, sum x = 1, sum y = 7, sum y^2 = 21, sum xy = 2:
      // r = (10 - 7) / sqrt(4 x 56) = 3 / sqrt(224) = 0.20045, shown as 0.200.
      {"just over 0.20 is not", {0, 0, 0, 0, 1}, {0, 0, 1, 4, 2}, "0.200", QuestionFlag::None},
      // x = 1 0 1 0, y = 1 1 0 0: the covariance is 0.
      {"0 is weak, not to check", {1, 0, 1, 0}, {1, 1, 0, 0}, "0.000", QuestionFlag::Weak},
      // x = 0 0 1 1, y = 1 1 0 0: r = -1.
      {"below 0 is to check", {0, 0, 1, 1}, {1, 1, 0, 0}, "-1.000", QuestionFlag::Check},
  };
  const std::string_view keys = AnswerKey(TestId::English);
  for (const Case& c : kCases) {
    std::vector<testing::Answers> sheets(c.x.size(), testing::AllBlank());
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
      std::string& english = sheets[sheet][static_cast<std::size_t>(TestId::English)];
      english[0] = c.x[sheet] == 1 ? keys[0] : 'A';
      for (int q = 0; q < c.y[sheet]; ++q) english[1 + q] = keys[1 + q];
    }
    const ClassSummary summary = Summarise(testing::ClassOf(sheets));
    const QuestionFigures& e1 = Question(summary, TestId::English, 1);
    ASSERT_TRUE(e1.discrimination.has_value()) << c.proves;
    EXPECT_EQ(DecimalText(*e1.discrimination, 3), c.shown) << c.proves;
    EXPECT_EQ(e1.flag, c.flag) << c.proves;
  }
}

}  // namespace
}  // namespace vantor::classfile
