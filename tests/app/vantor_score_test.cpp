/*
 * Runs the vantor-score program end to end in a scratch folder and checks its exit status,
 * standard output and standard error. The class in kClass is written in four layouts: one column
 * per question, one column per test, an OMR export, and generic A-to-E sheets. All four must give
 * byte-identical scores, both as CSV and as JSON. Other tests pin the CSV header and rows, JSON's
 * missed and omitted lists, formula escaping of ids, and located diagnostics with a cap of twenty.
 * They also cover unwritable outputs, whole-file replacement of -o, and usage handling. Each test
 * writes its input with WriteFile into folder_ and runs the program through RunScore.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/class_files.h"
#include "tests/support/program_run.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::Answers;
using testing::ReadFile;
using testing::RunScore;
using testing::WriteFile;

// Each test gets its own TemporaryFolder, so files written by one test never reach another.
class VantorScoreTest : public ::testing::Test {
 protected:
  // The names in the folder, but for the files RunScore uses itself.
  std::vector<std::string> Files() const {
    // Leaving out kRunFiles lets the tests assert that nothing beyond their own inputs and the
    // program's output is left in the folder.
    return testing::FileNames(folder_, testing::kRunFiles);
  }

  testing::TemporaryFolder scratch_;
  // Members are constructed in declaration order, so scratch_ must stay above folder_; otherwise
  // folder_ would read the path of a folder not yet made.
  const fs::path folder_ = scratch_.path();
};

// Answers is indexed by TestId in the order English, Math, Reading, Science. Each string holds one
// letter per question, with '-' for a blank (OmrFile and OneColumnFile read it that way).
const std::vector<std::pair<std::string, Answers>> kClass = {
    {"Ana", testing::SomeRight(1000, 1000)},  // every answer right
    {"Ben", testing::SomeRight(3, 7)},
    {"Cy", testing::SomeRight(2, 5)},
    {"Dee", testing::AllBlank()},
};

std::string PerQuestionFile() {
  std::string text = testing::QuestionHeader("id") + "\n";
  // QuestionCells starts with its own comma, so the id and the cells join into one row.
  for (const auto& [id, answers] : kClass) text += id + testing::QuestionCells(answers) + "\n";
  return text;
}

std::string OneColumnFile() {
  // CRLF line ends here, with LF in PerQuestionFile, so the reader must accept both.
  std::string text = "Name,English,Math,Reading,Science\r\n";
  for (const auto& [id, answers] : kClass) {
    text += id;
    // The whole answer string of a test goes into one cell, in the same test order as the header.
    for (const std::string& letters : answers) text += ',' + letters;
    text += "\r\n";
  }
  return text;
}

// As an OMR program writes it: its own columns first, the tests in its own order, blanks and
// lower case where the scan has them, semicolons as a European spreadsheet saves them.
std::string OmrFile() {
  // Four columns of the OMR program's own precede the answers, and the reader has to skip them.
  std::string header = "file_id;input_path;output_path;score";
  // Tests run in reverse of Answers' order, so the reader must place columns by their names, not
  // their positions.
  for (TestId test : {TestId::Science, TestId::Reading, TestId::Math, TestId::English}) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      // The prefix letter is indexed by TestId, which gives column names such as S1 to S40 for
      // Science.
      header += ';' + std::string(1, testing::kPrefixes[static_cast<std::size_t>(test)]) +
                std::to_string(q);
    }
  }
  // A UTF-8 byte order mark, as spreadsheets save it, which must not become part of the first
  // column's name.
  std::string text = "\xEF\xBB\xBF";
  text += header;
  text += "\r\n";
  for (const auto& [id, answers] : kClass) {
    // The stated score 17 is not used: every form must print the same scores.
    text += id + ";scans/" + id + ".png;out/" + id + ".png;17";
    for (TestId test : {TestId::Science, TestId::Reading, TestId::Math, TestId::English}) {
      for (const char letter : answers[static_cast<std::size_t>(test)]) {
        text += ';';
        // A blank becomes a space and letters go lower case, so the reader must trim cells and
        // accept either case.
        text += letter == '-' ? ' ' : static_cast<char>(std::tolower(letter));
      }
    }
    text += "\r\n";
  }
  return text + ";;;\r\n";  // a spreadsheet's empty last row
}

// Generic bubble sheets: A to E on every question.
std::string SameLettersFile() {
  std::string text = testing::QuestionHeader("student") + "\n";
  for (const auto& [id, answers] : kClass) {
    Answers generic = answers;
    for (std::string& letters : generic) {
      for (char& letter : letters) {
        if (const auto at = std::string_view("FGHJK").find(letter); at != std::string_view::npos) {
          // The position in "FGHJK" picks the letter, so H at 2 becomes 'C' and K at 4 becomes
          // 'E'; only the --same-letters run reads these back correctly.
          letter = static_cast<char>('A' + at);
        }
      }
    }
    text += id + testing::QuestionCells(generic) + "\n";
  }
  return text;
}

TEST_F(VantorScoreTest, EveryFormOfTheSameAnswersGivesTheSameScores) {
  struct Form {
    const char* name;
    std::string text;
    std::vector<std::string> options;
  };
  const Form forms[] = {
      {"one column per question", PerQuestionFile(), {}},
      {"one column per test", OneColumnFile(), {}},
      {"an OMR program's results", OmrFile(), {}},
      {"A to E on every question", SameLettersFile(), {"--same-letters"}},
  };
  // Within each format, the first form's output becomes the reference, and every form must match
  // it byte for byte.
  for (const char* format : {"csv", "json"}) {
    std::string first;
    for (const Form& form : forms) {
      // class.csv is overwritten for each form, so no run sees an earlier form's text.
      WriteFile(folder_ / "class.csv", form.text);
      std::vector<std::string> args = form.options;
      // The form's own options come first, then the format and the input file name.
      args.insert(args.end(), {"--format", format, "class.csv"});
      const auto run = RunScore(folder_, args);
      EXPECT_EQ(run.status, 0) << form.name << ": " << run.err;
      EXPECT_EQ(run.err, "") << form.name;
      if (first.empty()) first = run.out;
      EXPECT_EQ(run.out, first) << form.name << " as " << format;
    }
  }
}

TEST_F(VantorScoreTest, WritesEachSheetsScoresAsCsvRows) {
  WriteFile(folder_ / "class.csv", PerQuestionFile());
  const auto run = RunScore(folder_, {"class.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each report row has raw, scale and percent columns; the Composite has only scale and percent.
  const std::string header =
      "id,english_raw,english,english_pct,um_raw,um,um_pct,rh_raw,rh,rh_pct,math_raw,math,"
      "math_pct,ea_raw,ea,ea_pct,ag_raw,ag,ag_pct,gt_raw,gt,gt_pct,reading_raw,reading,"
      "reading_pct,ss_raw,ss,ss_pct,al_raw,al,al_pct,science_raw,science,science_pct,composite,"
      "composite_pct\r\n";
  // Every answer right gives the top of every chart; none gives its bottom, as in the window.
  EXPECT_EQ(run.out.substr(0, header.size()), header);
  // The leading CRLF makes the match a whole row rather than the tail of another.
  EXPECT_NE(run.out.find("\r\nAna,75,36,99,40,18,99,35,18,99,60,36,99,24,18,99,18,18,99,18,18,99,"
                         "40,36,99,20,18,99,20,18,99,40,36,99,36,99\r\n"),
            std::string::npos)
      << run.out;
  // Dee is last in kClass, and ending the output shows that rows keep the input order. The lowest
  // scale score is 1 on most rows but 2 for Math and Science and 3 for GT.
  EXPECT_TRUE(run.out.ends_with("\r\nDee,0,1,1,0,1,1,0,1,1,0,2,1,0,1,1,0,1,1,0,3,1,0,1,1,0,1,1,0,"
                                "1,1,0,2,1,2,1\r\n"))
      << run.out;

  // A header with no sheets still prints the CSV header, while JSON prints an empty array.
  WriteFile(folder_ / "empty.csv", testing::QuestionHeader("id") + "\n");
  EXPECT_EQ(RunScore(folder_, {"empty.csv"}).out, header);
  EXPECT_EQ(RunScore(folder_, {"--format", "json", "empty.csv"}).out, "[]\n");
}

TEST_F(VantorScoreTest, JsonNamesNextScoresAndTheQuestionsThatDidNotCount) {
  Answers answers = testing::SomeRight(1000, 1000);
  // answers[0] is English, and index 1 is question 2.
  answers[0][1] = 'F';  // English 2 (key G) wrong
  answers[0][4] = '-';  // English 5 left blank
  // English 9 (key C) marked twice; its cell is the ninth after the id.
  std::string cells = testing::QuestionCells(answers);
  // Each cell is one letter, so question k's comma sits at 2(k-1). Starting the search at 15
  // passes questions 1 to 8 and finds question 9's ",C" at 16, which becomes the double mark "cD".
  cells.replace(cells.find(",C", 15), 2, ",cD");
  // The second row starts with QuestionCells' comma, so its id field is empty.
  WriteFile(folder_ / "class.csv", testing::QuestionHeader("id") + "\n7" + cells + "\n" +
                                       testing::QuestionCells(testing::SomeRight(2, 3)) + "\n");
  const auto run = RunScore(folder_, {"--format", "json", "class.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The search starts at 2 to pass the opening "[\n", so first holds exactly the first sheet's
  // line.
  const std::string first = run.out.substr(0, run.out.find('\n', 2));
  // A raw score of 72 is 75 less the wrong E2, the blank E5 and the double-marked E9. The missed
  // list holds 2 and 9, while the blank 5 goes under omitted.
  EXPECT_TRUE(first.starts_with("[\n{\"id\":\"7\",\"rows\":{\"english\":{\"raw\":72,"));
  EXPECT_NE(first.find("\"missed\":{\"english\":[2,9],\"math\":[],\"reading\":[],\"science\":[]}"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("\"omitted\":{\"english\":[5],\"math\":[],\"reading\":[],\"science\":[]}"),
            std::string::npos)
      << first;
  // Full marks elsewhere: the Composite cannot rise, so no test is named.
  EXPECT_NE(run.out.find("\"math\":{\"raw\":60,\"scale\":36,\"percent\":99,\"more\":0,\"next\":0}"),
            std::string::npos);
  // The second sheet has no id, and so is known by its number.
  EXPECT_NE(run.out.find("\n{\"id\":\"2\",\"rows\":"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("]}}\n]\n")) << run.out.substr(run.out.size() - 40);
}

// An id whose first character is =, +, - or @, or a carriage return, gets a leading apostrophe.
// Quotes, commas and carriage returns still make the CSV field quoted, with inner quotes doubled.
// Ann-Marie is unchanged because only the first character counts.
TEST_F(VantorScoreTest, KeepsASpreadsheetFromRunningAnIdAsAFormula) {
  struct Case {
    std::string id;       // as the class file's CSV writes it
    std::string written;  // as the scores' CSV writes it
  };
  const Case cases[] = {
      {"\"=HYPERLINK(\"\"x\"\")\"", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"\"=1+2\"", "'=1+2"},
      {"+44 20 7946", "'+44 20 7946"},
      {"-3", "'-3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\"\r=cmd\"", "\"'\r=cmd\""},
      {"\"=a,b\"", "\"'=a,b\""},
      {"\"Smith, Ann\"", "\"Smith, Ann\""},
      {"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {"Ann-Marie", "Ann-Marie"},
  };
  for (const Case& c : cases) {
    // The id is followed by four empty one-column test cells, which make a blank sheet.
    WriteFile(folder_ / "class.csv", "name,english,math,reading,science\n" + c.id + ",,,,\n");
    const auto run = RunScore(folder_, {"class.csv"});
    ASSERT_EQ(run.status, 0) << c.id << ": " << run.err;
    // A blank sheet: the lowest score of every row.
    EXPECT_EQ(run.out.substr(run.out.find("\r\n") + 2),
              c.written + ",0,1,1,0,1,1,0,1,1,0,2,1,0,1,1,0,1,1,0,3,1,0,1,1,0,1,1,0,1,1,0,2,1,2,1\r\n")
        << c.id;
  }
}

struct BadInput {
  const char* proves;
  std::string text;
  // errors is prefixed with "-", the name used for standard input.
  std::string errors;  // with "-" for standard input; the file's runs use class.csv instead
};

// Answers every question takes, A on odd ones and F on even ones.
std::string Alternating(int questions) {
  std::string letters;
  for (int q = 1; q <= questions; ++q) letters += q % 2 == 1 ? 'A' : 'F';
  return letters;
}

std::string Header() { return testing::QuestionHeader("id"); }
std::string Good(const std::string& id) { return id + testing::QuestionCells(testing::SomeRight(3, 7)); }
// A row whose cell for `column` (1 for the first question column) is replaced by `cell`.
std::string With(std::size_t column, const std::string& cell) {
  std::string row = Good("x");
  std::size_t at = 0;
  // Each step moves just past the next comma, so after `column` steps, at is where that cell
  // begins.
  for (std::size_t i = 0; i < column; ++i) at = row.find(',', at) + 1;
  const std::size_t end = row.find(',', at);
  // The last cell has no comma after it, so npos replaces through to the end of the row.
  return row.replace(at, end == std::string::npos ? std::string::npos : end - at, cell);
}

// Added only when an odd question's letter sits on an even question, which --same-letters would
// accept.
const std::string kBadLetterNote =
    "-: even-numbered questions take F, G, H or J (and K in Mathematics); for sheets that write "
    "A, B, C, D (and E) on every question, run again with --same-letters\n";

const BadInput kBadInputs[] = {
    {"an empty file", "", "-: the file is empty\n"},
    {"a header without answer columns", "id,name\nx,y\n",
     "-:1: the header names no answer columns; it needs E1 to E75, M1 to M60, R1 to R40 and S1 "
     "to S40, or one column each english, math, reading and science\n"},
    {"a test with columns missing", Header().substr(0, Header().find(",E74")) + Header().substr(Header().find(",M1")) + "\n",
     "-:1: English needs columns E1 to E75; E74 and E75 are missing\n"},
    {"a test missing and another given twice",
     "id,english,english,E1\n",
     "-:1: english: this column appears twice, in columns 2 and 3\n"
     "-:1: english: English is given twice: here and in E1; keep one of them\n"
     "-:1: there are no Mathematics answers: they need columns M1 to M60, or one column math\n"
     "-:1: there are no Reading answers: they need columns R1 to R40, or one column reading\n"
     "-:1: there are no Science answers: they need columns S1 to S40, or one column science\n"},
    {"a question the form does not have", Header() + ",M61\n",
     "-:1: M61: Mathematics has no such question; its columns are M1 to M60\n"},
    {"a letter no question takes", Header() + "\n" + Good("a") + "\n" + With(75 + 7, "Q") + "\n",
     "-:3: M7: 'Q' is not an answer; question 7 takes A, B, C, D or E\n"},
    {"a bad letter inside a multiple mark", Header() + "\n" + With(3, "aQ") + "\n",
     "-:2: E3: 'Q' is not an answer; question 3 takes A, B, C or D\n"},
    {"an odd question's letter on an even question, which --same-letters would read",
     Header() + "\n" + With(2, "B") + "\n",
     "-:2: E2: 'B' is not an answer; question 2 takes F, G, H or J\n" + kBadLetterNote},
    {"a test's column one answer short", "id,english,math,reading,science\nx,," +
         std::string(59, '-') + ",,\n",
     "-:2: math: this holds 59 answers where there are 60 questions; write - for a question left "
     "blank\n"},
    {"a bad letter in a test's column names the question",
     "id,english,math,reading,science\nx,,," + Alternating(39) + "?,\n",
     "-:2: reading: '?' is not an answer; question 40 takes F, G, H or J\n"},
    {"a row with too few fields, after a row that spans two lines",
     Header() + "\n" + Good("\"two\nlines\"") + "\nx,A,B\n",
     "-:4: this row has 3 fields where the header has 216\n"},
    {"a name in Windows-1252 rather than UTF-8", Header() + "\n" + Good("Ren\xE9") + "\n",
     "-:2: id: this is not UTF-8 text; save the file as \"CSV UTF-8\" and try again\n"},
    {"a quote left open", Header() + "\n" + Good("a") + "\n\"b" + testing::QuestionCells(testing::AllBlank()) + "\n",
     "-:3: id: the quote that opens this field is never closed\n"},
};

// Nothing may be written for a file with faults: not to standard output, and not over the file
// named with -o, which keeps its old text; nor may a temporary file stay behind.
TEST_F(VantorScoreTest, ReportsEveryFaultWhereItIsAndWritesNothing) {
  for (const BadInput& bad : kBadInputs) {
    // The first pass reads standard input with no arguments, so messages name the input "-".
    auto run = RunScore(folder_, {}, bad.text);
    EXPECT_EQ(run.status, 1) << bad.proves;
    EXPECT_EQ(run.err, bad.errors) << bad.proves;
    EXPECT_EQ(run.out, "") << bad.proves;

    WriteFile(folder_ / "class.csv", bad.text);
    WriteFile(folder_ / "scores.csv", "old scores\n");
    run = RunScore(folder_, {"class.csv", "-o", "scores.csv"});
    EXPECT_EQ(run.status, 1) << bad.proves;
    std::string errors = bad.errors;
    // Only a "-:" at the start of a line is a file name, and it becomes "class.csv". Stepping 9,
    // the length of "class.csv", moves past the text just inserted.
    for (std::size_t at = 0; (at = errors.find("-:", at)) != std::string::npos; at += 9) {
      if (at == 0 || errors[at - 1] == '\n') errors.replace(at, 1, "class.csv");
    }
    EXPECT_EQ(run.err, errors) << bad.proves;
    EXPECT_EQ(run.out, "") << bad.proves;
    // The failed run must not touch the -o file.
    EXPECT_EQ(ReadFile(folder_ / "scores.csv"), "old scores\n") << bad.proves;
    // No temporary file may remain beside the input and the old output.
    EXPECT_EQ(Files(), (std::vector<std::string>{"class.csv", "scores.csv"})) << bad.proves;
  }
}

TEST_F(VantorScoreTest, ListsTwentyFaultsAndCountsTheRest) {
  std::string text = Header() + "\n";
  // Each of the 25 rows puts 'X' in E1, one fault per row.
  for (int row = 0; row < 25; ++row) text += With(1, "X") + "\n";
  const auto run = RunScore(folder_, {}, text);
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (int line = 2; line < 22; ++line) {
    expected += "-:" + std::to_string(line) + ": E1: 'X' is not an answer; question 1 takes A, B, C or D\n";
  }
  EXPECT_EQ(run.err, expected + "-: 5 more errors\n");
}

TEST_F(VantorScoreTest, AnOutputThatCannotBeWrittenEndsWithStatusOneAndLeavesNothing) {
  WriteFile(folder_ / "class.csv", PerQuestionFile());
  struct Case {
    std::string output;
    std::string error;
  };
  const Case cases[] = {
      {"/dev/full", "vantor-score: /dev/full: cannot write: No space left on device\n"},
      {"nowhere/scores.csv", "vantor-score: nowhere/scores.csv: cannot write: No such file or directory\n"},
      {".", "vantor-score: .: cannot write: Is a directory\n"},
  };
  // Each output fails in a different way, and the error ends with the system's message for it.
  for (const Case& c : cases) {
    const auto run = RunScore(folder_, {"class.csv", "-o", c.output});
    EXPECT_EQ(run.status, 1) << c.output;
    EXPECT_EQ(run.err, c.error);
    // A failed write must leave no output or temporary file behind.
    EXPECT_EQ(Files(), std::vector<std::string>{"class.csv"}) << c.output;
  }
  const auto run = RunScore(folder_, {"missing.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantor-score: missing.csv: cannot read: No such file or directory\n");
}

TEST_F(VantorScoreTest, ReplacesTheOutputFileWholeWithTheModeANewFileGets) {
  WriteFile(folder_ / "class.csv", PerQuestionFile());
  WriteFile(folder_ / "scores.csv", "old scores\n");
  // Reading "-" from standard input gives the reference output the file must match.
  const auto to_stdout = RunScore(folder_, {"-"}, PerQuestionFile());
  const auto run = RunScore(folder_, {"class.csv", "-o", "scores.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(folder_ / "scores.csv"), to_stdout.out);
  // umask can only be read by setting it, so it is set to 0 and restored at once.
  const mode_t mask = umask(0);
  umask(mask);
  // A new file's mode is 0666 less the mask, so a mask of 022 gives 0644.
  EXPECT_EQ(static_cast<mode_t>(fs::status(folder_ / "scores.csv").permissions()), 0666 & ~mask);
  EXPECT_EQ(Files(), (std::vector<std::string>{"class.csv", "scores.csv"}));
}

// Help and version print to standard output with status 0. Usage mistakes print a reason, the
// usage text and a hint to standard error with status 2.
TEST_F(VantorScoreTest, AnswersUsageAsCommandLineProgramsDo) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_starts;
    std::string err;
  };
  const std::string usage =
      "Usage: vantor-score [--format csv|json] [-o FILE] [--same-letters]\n"
      "                    [--pdf DIR] [--items FILE.csv] [--summary FILE.pdf]\n"
      "                    [--paper a4|letter] [FILE]\n";
  const std::string try_help = usage + "Try 'vantor-score --help'.\n";
  const Case cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, "Usage: vantor-score", ""},
      {{"--version"}, 0, "vantor-score " VANTOR_VERSION "\n", ""},
      {{"--format", "xml"}, 2, "", "vantor-score: unknown format 'xml'; use csv or json\n" + try_help},
      {{"--colour"}, 2, "", "vantor-score: unknown option --colour\n" + try_help},
      {{"-x"}, 2, "", "vantor-score: unknown option -x\n" + try_help},
      {{"-o"}, 2, "", "vantor-score: -o needs a value\n" + try_help},
      {{"a.csv", "b.csv"}, 2, "", "vantor-score: one input file at most, not 2\n" + try_help},
      {{"--paper", "a4"}, 2, "", "vantor-score: --paper goes with --pdf or --summary\n" + try_help},
      {{"--pdf", "out", "--paper", "a3"}, 2, "",
       "vantor-score: unknown paper 'a3'; use a4 or letter\n" + try_help},
  };
  for (const Case& c : cases) {
    const auto run = RunScore(folder_, c.args);
    const std::string shown = c.args.front();
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_TRUE(run.out.starts_with(c.out_starts)) << shown << ": " << run.out;
    // starts_with("") always passes, so when no output is expected it must be checked to be empty.
    if (c.out_starts.empty()) {
      EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_EQ(run.err, c.err) << shown;
  }
}

}  // namespace
}  // namespace vantor
