/*
 * Runs the vantor-score program on class files and checks what its item analysis (items.csv) and
 * its class summary (summary.pdf) say, cell by cell and line by line. The fixture's Items writes
 * the class file into a temporary folder and runs the program with --items. Before any test reads
 * a figure, it checks the shape every analysis must have. CrlfLines and Cells split the CSV.
 * PdfLines flattens the summary's text so that HasLineStarting can find a table row by its leading
 * cells. The tests cover a hand-worked class, a miskeyed question, classes too small or too alike
 * to give some figures, a large class, standard input, and runs that must write every output or
 * none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/answer_keys.h"
#include "core/question_areas.h"
#include "tests/support/class_files.h"
#include "tests/support/hand_worked_class.h"
#include "tests/support/program_run.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ClassOf;
using testing::PdfText;
using testing::ReadFile;
using testing::RunScore;
using testing::WriteFile;

using Row = std::vector<std::string>;

// The lines of CRLF text, which must end every one of them.
std::vector<std::string> CrlfLines(const std::string& text) {
  // Each line is cut at the next CRLF, and the search resumes two bytes past it. Empty text gives
  // no lines.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      // Text left over after the last CRLF fails the test and is dropped rather than returned as a
      // line.
      ADD_FAILURE() << "a line without CRLF: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Splits a CSV line at every comma and keeps empty cells. The comma added at the end makes a
// trailing empty cell count, because getline yields nothing after a final delimiter: "a,b," gives
// three cells and "a,b" two.
Row Cells(const std::string& line) {
  Row cells;
  std::string cell;
  std::istringstream in(line + ",");
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

// The text of a PDF, each line's blanks squeezed to one, so that tables read as rows.
std::vector<std::string> PdfLines(const fs::path& pdf) {
  std::vector<std::string> lines;
  std::istringstream in(PdfText(pdf, "-layout"));
  for (std::string line; std::getline(in, line);) {
    line = std::regex_replace(line, std::regex("\\s+"), " ");
    // After the squeeze a line can begin or end with at most one space, so erasing one at each end
    // trims it. Lines left empty are dropped.
    if (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// True if some line is `start` exactly, or begins with it followed by a space. So "Sheets scored:
// 6" matches "Sheets scored: 6" but not "Sheets scored: 60".
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::ranges::any_of(lines, [&](const std::string& line) {
    return line == start || line.starts_with(start + " ");
  });
}

// In SubscoreArea order.
constexpr const char* kAreaCodes[] = {"UM", "RH", "EA", "AG", "GT", "SS", "AL"};

// Twenty columns: indexes 0 to 7 name and score the question, 8 to 17 are the ten answer letters A
// to K (no I), 18 is blank and 19 is multiple.
constexpr char kItemsHeader[] =
    "test,question,area,key,sheets,correct,percent_correct,discrimination,A,B,C,D,E,F,G,H,J,K,"
    "blank,multiple";

class ClassAnalysisTest : public ::testing::Test {
 protected:
  // Runs vantor-score on `text` as class.csv with `args`; the item analysis's rows, checked for
  // what every one must hold: 215 in test and question order, whose letters, blanks and
  // multiple marks add up to the sheets.
  std::vector<Row> Items(const std::string& text, std::vector<std::string> args = {}) {
    WriteFile(folder_ / "class.csv", text);
    // args is taken by value, so appending the fixed arguments leaves the caller's vector
    // untouched.
    args.insert(args.end(), {"class.csv", "-o", "scores.csv", "--items", "items.csv"});
    const auto run = RunScore(folder_, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = CrlfLines(ReadFile(folder_ / "items.csv"));
    // 216 is the header plus one row for each of the 215 questions: 75 English, 60 Mathematics, 40
    // Reading and 40 Science, as the row indexes in the tests below bear out.
    EXPECT_EQ(lines.size(), 216u);
    // With no lines nothing more can be checked, and the empty result then fails the caller's size
    // assertion.
    if (lines.empty()) return {};
    EXPECT_EQ(lines.front(), kItemsHeader);
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(Cells(lines[i]));
    std::size_t at = 0;
    // One running index walks the rows in test order, so each test's first row must directly
    // follow the previous test's last. `at < rows.size()` stops a short file from being read past
    // its end.
    for (const auto& [test, name] : {std::pair{TestId::English, "english"}, {TestId::Math, "math"},
                                     {TestId::Reading, "reading"}, {TestId::Science, "science"}}) {
      for (int q = 1; q <= QuestionCount(test) && at < rows.size(); ++q, ++at) {
        const Row& row = rows[at];
        EXPECT_EQ(row.size(), 20u) << lines[at + 1];
        // A row of the wrong width has already failed, and skipping it keeps the indexed checks
        // below in bounds.
        if (row.size() != 20u) continue;
        EXPECT_EQ(row[0] + "," + row[1], name + ("," + std::to_string(q)));
        std::uint64_t answers = 0;
        // Cells 8 to 19 hold the letters, blank and multiple, and their sum must equal the sheets
        // column. Letters a question does not offer are empty and add nothing. For example, E1 of
        // the hand-worked class gives 5 for D plus 1 multiple, which makes 6 sheets.
        for (std::size_t letter = 8; letter < 20; ++letter) {
          if (!row[letter].empty()) answers += std::stoull(row[letter]);
        }
        EXPECT_EQ(std::to_string(answers), row[4]) << lines[at + 1];
      }
    }
    return rows;
  }

  // Each test gets its own temporary folder. folder_ can read scratch_ because members are
  // initialised in declaration order.
  testing::TemporaryFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

// The figures are worked out by hand in tests/classfile/class_tally_test.cpp.
TEST_F(ClassAnalysisTest, ItemsListEveryQuestionOfTheHandWorkedClass) {
  const std::vector<Row> rows = Items(testing::HandWorkedClass());
  ASSERT_EQ(rows.size(), 215u);
  // Rejoins a parsed row with commas, so that a whole row can be compared as its CSV text.
  const auto line = [&](std::size_t at) {
    std::string joined;
    for (const std::string& cell : rows[at]) joined += (joined.empty() ? "" : ",") + cell;
    return joined;
  };
  // E1: one wrong answer, a double mark. E4: x = 1 1 1 0 0 0, r = 5 / sqrt(53).
  EXPECT_EQ(line(0), "english,1,um,D,6,5,83.3,0.610,0,0,0,5,,,,,,,0,1");
  EXPECT_EQ(line(3), "english,4,rh,F,6,3,50.0,0.687,,,,,,3,0,2,0,,1,0");
  // Everyone right: it does not vary, so no discrimination.
  EXPECT_EQ(line(4), "english,5,um,B,6,6,100.0,,0,6,0,0,,,,,,,0,0");
  // Mathematics offers a fifth letter.
  EXPECT_EQ(line(75), "math,1,ag,E,6,6,100.0,,0,0,0,0,6,,,,,,0,0");
  // Reading 19 has no key letter; any one answer counts.
  EXPECT_EQ(line(75 + 60 + 18), "reading,19,ss,,6,6,100.0,,0,0,6,0,,,,,,,0,0");
  // Science has no areas.
  EXPECT_EQ(line(214), "science,40,,H,6,6,100.0,,,,,,,0,0,6,0,,0,0");
}

TEST_F(ClassAnalysisTest, SummaryHoldsTheClassAtAGlanceAndEveryQuestion) {
  // The run goes through Items, so the item analysis written alongside the summary is checked as
  // well.
  Items(testing::HandWorkedClass(), {"--summary", "summary.pdf", "--paper", "a4"});
  const std::vector<std::string> lines = PdfLines(folder_ / "summary.pdf");
  ASSERT_FALSE(lines.empty()) << "no text in the summary";

  EXPECT_TRUE(HasLineStarting(lines, "Class file: class.csv"));
  EXPECT_TRUE(HasLineStarting(lines, "Sheets scored: 6"));
  // Composites 36 36 36 36 35 35.
  EXPECT_TRUE(HasLineStarting(lines, "Mean Composite 35.7 Median 36 Lowest 35 Highest 36"));
  // Each results row: mean, median, lowest, highest, percent correct, KR-20, the weakest area.
  const char* const kRows[] = {
      "English 34.8 35.5 33 36 98.2 0.68",
      "Usage/Mechanics 17.8 18 17 18 98.8",
      "Rhetorical Skills 17.5 17.5 17 18 97.6 weakest area",
      "Mathematics 36.0 36 36 36 100.0 n/a",
      "Pre-Algebra/Elem Algebra 18.0 18 18 18 100.0",
      "Inter Algebra/Coord Geometry 18.0 18 18 18 100.0",
      "Plane Geometry/Trigonometry 18.0 18 18 18 100.0",
      "Reading 36.0 36 36 36 100.0 n/a",
      "Social Studies/Sciences 18.0 18 18 18 100.0",
      "Arts/Literature 18.0 18 18 18 100.0",
      "Science Reasoning 36.0 36 36 36 100.0 n/a",
      "Composite 35.7 36 35 36",
  };
  // Each row must be a whole line of the flattened text, not just its start, so that a stray
  // figure after it fails.
  for (const char* row : kRows) {
    EXPECT_TRUE(std::ranges::find(lines, row) != lines.end()) << row;
  }
  // The ten hardest, with E2 and E3 tied in question order, then six everyone got right.
  const char* const kHardest[] = {
      "English 4 Rhetorical Skills 50.0 H 2", "English 2 Usage/Mechanics 66.7 F 2",
      "English 3 Rhetorical Skills 66.7 A 2", "English 1 Usage/Mechanics 83.3 none",
      "English 5 Usage/Mechanics 100.0 none", "English 6 Usage/Mechanics 100.0 none",
      "English 7 Rhetorical Skills 100.0 none", "English 8 Usage/Mechanics 100.0 none",
      "English 9 Rhetorical Skills 100.0 none", "English 10 Usage/Mechanics 100.0 none",
  };
  // Each search starts where the previous row was found, so the rows must appear in this order.
  auto from = lines.begin();
  for (const char* row : kHardest) {
    from = std::find(from, lines.end(), std::string(row));
    EXPECT_NE(from, lines.end()) << "missing or out of order: " << row;
  }

  // Every question's row, on the pages after the first: number, key, area and percent correct.
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      const std::optional<SubscoreArea> area = ClassifyQuestion(test, q);
      // Only English 1 to 4 differ between sheets. Every other row must show 100.0 and n/a for
      // discrimination, while the four that vary are checked by their leading cells here and, for
      // two of them, in full below.
      const bool varies = test == TestId::English && q <= 4;
      std::string start = std::to_string(q) + " ";
      const char key = AnswerKey(test)[static_cast<std::size_t>(q - 1)];
      // An open key prints "any" in place of a letter, as Reading 19's empty key cell does in
      // items.csv.
      start += KeyIsOpen(test, q) ? std::string("any") : std::string(1, key);
      // The area code is looked up in kAreaCodes by the area's enumerator value. Questions with no
      // area, such as Science's, print none.
      if (area) start += std::string(" ") + kAreaCodes[static_cast<std::size_t>(*area)];
      if (!varies) start += " 100.0 n/a";
      EXPECT_TRUE(HasLineStarting(lines, start)) << "no row " << start;
    }
  }
  // After percent and discrimination come the counts of the letters the question offers, then
  // blank and multiple. E4 shows F G H J = 3 0 2 0, 1 blank and 0 multiple, matching its items.csv
  // cells.
  EXPECT_TRUE(HasLineStarting(lines, "4 F RH 50.0 0.687 3 0 2 0 1 0"));
  EXPECT_TRUE(HasLineStarting(lines, "1 D UM 83.3 0.610 0 0 0 5 0 1"));
}

// The four strongest of eight sheets chose H on E2, whose key is G.
TEST_F(ClassAnalysisTest, AMiskeyedQuestionIsMarkedToCheckOnThePage) {
  const std::vector<Row> rows = Items(testing::MiskeyedClass(), {"--summary", "summary.pdf"});
  ASSERT_EQ(rows.size(), 215u);
  // rows[1] is E2 and cell 7 its discrimination, which must be negative. The summary's row for E2
  // must repeat that figure and follow it with "check".
  ASSERT_FALSE(rows[1][7].empty());
  EXPECT_EQ(rows[1][7].front(), '-') << "E2's discrimination " << rows[1][7];
  const std::vector<std::string> lines = PdfLines(folder_ / "summary.pdf");
  const std::string e2 = "2 G UM 50.0 " + rows[1][7] + " check ";
  EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) {
    return line.starts_with(e2);
  })) << e2;
  // A question answered by the stronger half only is neither weak nor to check.
  const std::string e45 = "45 A RH 50.0 " + rows[44][7] + " 4 0 0 0 4 0";
  EXPECT_TRUE(HasLineStarting(lines, e45)) << e45;
}

TEST_F(ClassAnalysisTest, FiguresThatCannotBeWorkedOutAreLeftEmptyOrNa) {
  // Each case gives what it proves, the class file, the sheets cell every row must show, whether
  // percent correct is filled, and lines the summary must start with.
  struct Case {
    const char* proves;
    std::string text;
    const char* sheets;
    bool percents;
    std::vector<std::string> summary_says;
  };
  const testing::Answers some = testing::SomeRight(3, 7);
  const Case kCases[] = {
      {"no sheets", ClassOf({}), "0", false,
       {"Sheets scored: 0", "The file holds no answer sheets, so there is nothing to sum up:",
        "Mean Composite n/a Median n/a Lowest n/a Highest n/a",
        "English n/a n/a n/a n/a n/a n/a", "Composite n/a n/a n/a n/a",
        "None: with no sheets, no question was answered at all."}},
      {"one sheet", ClassOf({some}), "1", true, {"Sheets scored: 1"}},
      {"every sheet alike", ClassOf({some, some, some}), "3", true, {"Sheets scored: 3"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.proves);
    const std::vector<Row> rows = Items(c.text, {"--summary", "summary.pdf"});
    for (const Row& row : rows) {
      ASSERT_EQ(row.size(), 20u);
      EXPECT_EQ(row[4], c.sheets);
      // Percent correct needs at least one sheet: it is empty with none and filled with one or
      // more.
      EXPECT_EQ(!row[6].empty(), c.percents) << row[0] << " " << row[1];
      EXPECT_EQ(row[7], "") << row[0] << " " << row[1];  // nothing varies
    }
    const std::vector<std::string> lines = PdfLines(folder_ / "summary.pdf");
    for (const std::string& says : c.summary_says) {
      EXPECT_TRUE(HasLineStarting(lines, says)) << says;
    }
    // No test's raw scores vary: no reliability.
    for (const char* test : {"English ", "Mathematics ", "Reading ", "Science Reasoning "}) {
      EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) {
        return line.starts_with(test) && line.ends_with(" n/a");
      })) << test;
    }
  }
  // With no sheets: 215 rows of zeros, the letters a question offers counted as 0.
  const std::vector<Row> none = Items(kCases[0].text);
  // E1 offers A to D, so those four cells hold 0 and E to K stay empty. Correct, blank and
  // multiple are 0, and percent and discrimination are empty.
  ASSERT_EQ(none.size(), 215u);
  EXPECT_EQ(none[0], (Row{"english", "1", "um", "D", "0", "0", "", "", "0", "0", "0", "0", "", "",
                          "", "", "", "", "0", "0"}));
}

TEST_F(ClassAnalysisTest, ATestEveryoneLeftBlankHasNoDiscriminationOrReliability) {
  std::vector<testing::Answers> sheets = {testing::SomeRight(3, 7), testing::SomeRight(2, 5),
                                          testing::SomeRight(1000, 1000)};
  // answers[3] is Science. Forty '-' leave each of its 40 questions blank on every sheet.
  for (testing::Answers& answers : sheets) answers[3] = std::string(40, '-');
  const std::vector<Row> rows = Items(ClassOf(sheets), {"--summary", "summary.pdf"});
  ASSERT_EQ(rows.size(), 215u);
  // Rows 175 to 214 are Science, since 75 + 60 + 40 = 175 rows come before it. Each must show 0
  // correct, 0.0 percent, no discrimination and 3 blanks.
  for (std::size_t at = 175; at < 215; ++at) {
    EXPECT_EQ(rows[at][5] + "," + rows[at][6] + "," + rows[at][7] + "," + rows[at][18], "0,0.0,,3");
  }
  // The other tests vary, and so do some of their questions.
  EXPECT_TRUE(std::ranges::any_of(rows, [](const Row& row) { return !row[7].empty(); }));
  const std::vector<std::string> lines = PdfLines(folder_ / "summary.pdf");
  // Every sheet scores 2 on Science, so mean, median, lowest and highest agree, and reliability is
  // n/a.
  EXPECT_TRUE(HasLineStarting(lines, "Science Reasoning 2.0 2 2 2 0.0 n/a"));
}

// The sheets are tallied in batches on a thread of their own: in a class of many batches, the
// last one part full, every sheet counts once.
TEST_F(ClassAnalysisTest, ALargeClassHasEverySheetCountedOnce) {
  constexpr int kSheets = 2345;
  const testing::Answers right = testing::SomeRight(1000, 1000);
  std::vector<testing::Answers> sheets;
  // Every fifth sheet (i = 0, 5, …, 2340) is blank: 469 of them. The other 1876 must count as
  // correct on every one of the 215 rows.
  for (int i = 0; i < kSheets; ++i) sheets.push_back(i % 5 == 0 ? testing::AllBlank() : right);
  const std::vector<Row> rows = Items(ClassOf(sheets), {"--summary", "summary.pdf"});
  ASSERT_EQ(rows.size(), 215u);
  for (const Row& row : rows) {
    ASSERT_EQ(row.size(), 20u);
    EXPECT_EQ(row[4], "2345");
    EXPECT_EQ(row[5], "1876") << row[0] << ' ' << row[1];
    EXPECT_EQ(row[18], "469") << row[0] << ' ' << row[1];
  }
  // The unflattened text is searched, so only the phrase itself must appear.
  EXPECT_NE(PdfText(folder_ / "summary.pdf").find("Sheets scored: 2345"), std::string::npos);
}

TEST_F(ClassAnalysisTest, NamesStandardInputAsSuch) {
  // No class file is named, so the hand-worked class goes in on standard input, and the summary
  // must say so.
  const auto run = RunScore(folder_, {"--summary", "summary.pdf"}, testing::HandWorkedClass());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(HasLineStarting(PdfLines(folder_ / "summary.pdf"), "Class file: standard input"));
}

TEST_F(ClassAnalysisTest, CombinesWithEveryOtherOutputAndReplacesEachWhole) {
  WriteFile(folder_ / "class.csv", testing::HandWorkedClass());
  // The same class scored to standard output as JSON, with no other output. The file that -o
  // writes below must match this byte for byte.
  const auto alone = RunScore(folder_, {"class.csv", "--format", "json"});
  for (const char* old : {"scores.json", "items.csv", "summary.pdf"}) {
    // Each older file is longer than the one that replaces it, so leftover old bytes would break
    // the comparisons below.
    WriteFile(folder_ / old, "an older file, longer than the new one may be\n");
  }
  const auto run = RunScore(folder_, {"class.csv", "--format", "json", "-o", "scores.json",
                                      "--items", "items.csv", "--summary", "summary.pdf",
                                      "--pdf", "reports", "--paper", "letter"});
  EXPECT_EQ(run.status, 0) << run.err;
  // With -o given, nothing goes to standard output.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(folder_ / "scores.json"), alone.out);
  EXPECT_TRUE(ReadFile(folder_ / "items.csv").starts_with(std::string(kItemsHeader) + "\r\n"));
  EXPECT_EQ(CrlfLines(ReadFile(folder_ / "items.csv")).size(), 216u);
  EXPECT_TRUE(ReadFile(folder_ / "summary.pdf").starts_with("%PDF"));
  // --paper letter must give a seven-page summary of 612 × 792 points.
  EXPECT_EQ(testing::CommandOutput("pdfinfo '" + (folder_ / "summary.pdf").string() +
                                   "' | grep -E '^(Pages|Page size):'"),
            "Pages:           7\nPage size:       612 x 792 pts (letter)\n");
  // One report per sheet: the hand-worked class holds six.
  EXPECT_EQ(testing::FileNames(folder_ / "reports").size(), 6u);
  // Vector text and shapes, every font embedded: no picture, no font left to the reader.
  const std::string pdf = "'" + (folder_ / "summary.pdf").string() + "'";
  // pdfimages -list prints two header lines. tail skips them, so wc counts images only.
  EXPECT_EQ(testing::CommandOutput("pdfimages -list " + pdf + " | tail -n +3 | wc -l"), "0\n");
  // In pdffonts output the fifth field from the end is the embedded column, and awk prints any
  // font line without "yes" there.
  EXPECT_EQ(testing::CommandOutput("pdffonts " + pdf + " | tail -n +3 | awk '$(NF-4) != \"yes\"'"),
            "");
  // There must be some font lines at all, so that the empty output above does not pass for a PDF
  // with no fonts.
  EXPECT_NE(testing::CommandOutput("pdffonts " + pdf + " | tail -n +3 | wc -l"), "0\n");
}

TEST_F(ClassAnalysisTest, AFaultOrAnOutputThatCannotBeWrittenWritesNoneOfThem) {
  struct Case {
    const char* proves;
    std::string text;
    const char* items;
    const char* summary;
    std::string error;
  };
  const std::string good = testing::HandWorkedClass();
  std::string bad = good;
  bad.replace(bad.find("\nS2,D,"), 6, "\nS2,Q,");
  const Case kCases[] = {
      {"a fault in the class file", bad, "items.csv", "summary.pdf",
       "class.csv:3: E1: 'Q' is not an answer; question 1 takes A, B, C or D\n"},
      {"an item analysis in a missing folder", good, "nowhere/items.csv", "summary.pdf",
       "vantor-score: nowhere/items.csv: cannot write: No such file or directory\n"},
      {"a summary that is a folder", good, "items.csv", ".",
       "vantor-score: .: cannot write: Is a directory\n"},
  };
  for (const Case& c : kCases) {
    WriteFile(folder_ / "class.csv", c.text);
    // Every case starts from files holding "old", so any output written in part or in whole shows
    // up.
    for (const char* old : {"scores.csv", "items.csv", "summary.pdf"}) {
      WriteFile(folder_ / old, "old\n");
    }
    const auto run = RunScore(folder_, {"class.csv", "-o", "scores.csv", "--items", c.items,
                                        "--summary", c.summary});
    // Status 1 with a single message, for a run that fails while it runs.
    EXPECT_EQ(run.status, 1) << c.proves;
    EXPECT_EQ(run.err, c.error) << c.proves;
    for (const char* old : {"scores.csv", "items.csv", "summary.pdf"}) {
      EXPECT_EQ(ReadFile(folder_ / old), "old\n") << c.proves << ": " << old;
    }
    // Afterwards the folder must hold just these four names, as FileNames lists them with
    // kRunFiles, so no temporary or partial output remains.
    EXPECT_EQ(testing::FileNames(folder_, testing::kRunFiles),
              (std::vector<std::string>{"class.csv", "items.csv", "scores.csv", "summary.pdf"}))
        << c.proves;
  }
}

}  // namespace
}  // namespace vantor
