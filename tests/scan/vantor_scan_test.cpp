/*
 * Runs the vantor-scan program in a temporary folder the way a class would use it. It prints a
 * roster's blank sheets, fills those very pages with generated hand marks and scans them to
 * pictures. The answers file it writes is then checked cell by cell against what the marks should
 * read, and fed to vantor-score. Other tests pair unnamed copies from a PDF, name each input it
 * cannot use, and refuse bad command lines with status 2 and bad rosters with status 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "scan/scan_source.h"
#include "tests/scan/sheet_generator.h"
#include "tests/support/program_run.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::HandMark;
using testing::HandStyle;
using testing::ReadFile;
using testing::RunIn;
using testing::SheetGenerator;
using testing::Stroke;
using testing::Truth;
using testing::WriteFile;

// Every run happens in `folder`, so the relative file names in `args` and the files the program
// writes are all found there.
testing::Run Scan(const fs::path& folder, const std::vector<std::string>& args) {
  return RunIn(folder, VANTOR_SCAN, args);
}

// Print asks for letter paper, so the fixture's page geometry has to come from this layout and not
// from A4's.
const sheet::SheetLayout& kLetter = sheet::LayoutFor(Paper::Letter);

// A class's printed sheets, filled by hand and scanned to pictures in `folder`.
class VantorScanTest : public ::testing::Test {
 protected:
  // Prints the sheets of `roster` with vantor-scan itself, and keeps their pages as drawn.
  void Print(const std::string& roster) {
    WriteFile(folder_ / "class.csv", roster);
    // The program prints the sheets itself, so the fills land on exactly the pages and codes a
    // class would get.
    const testing::Run run =
        Scan(folder_, {"--blank", "sheets.pdf", "--roster", "class.csv", "--paper", "letter"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The printed PDF stays open so FillAndScan can draw its pages again. Print must run before
    // FillAndScan, or printed_ is null.
    printed_ = std::make_unique<scan::ScanSource>(scan::ScanSource::FromFile(folder_ / "sheets.pdf"));
  }

  // Fills printed page `index` with `marks` and scans it to `name`. What it should read, in the
  // answers file's order for its page.
  std::vector<Truth> FillAndScan(int index, const std::vector<HandMark>& marks,
                                 const std::string& name, bool upside_down = false) {
    // Printed pages alternate between the first and second page of each sheet. So indexes 0 and 2
    // use pages[0], and 1 and 3 use pages[1].
    const sheet::PageLayout& page = kLetter.pages[static_cast<std::size_t>(index % 2)];
    // The page is drawn at the PDF's own dots per inch so the layout's points fall where the
    // generator expects. An ink of 50 is a dark stroke, between a pen's 30 and a light pencil's
    // 150.
    const cv::Mat filled = generator_.Fill(printed_->Page(index), page, scan::kPdfDotsPerInch,
                                           marks, 50);
    // cv::imwrite picks the format from the name's extension, which is how the tests get PNG, JPEG
    // and TIFF scans.
    cv::imwrite(folder_ / name, generator_.Scan(filled, upside_down));
    return testing::TruthOf(page, marks);
  }

  // `truth` is filled here too, but the callers overwrite it with what FillAndScan returns.
  std::vector<HandMark> RandomMarks(int index, std::vector<Truth>& truth) {
    return generator_.ChooseMarks(kLetter.pages[static_cast<std::size_t>(index % 2)], HandStyle{},
                                  truth);
  }

  // Declared before folder_ because members start in declaration order. The folder therefore
  // exists before folder_ copies its path, and it is destroyed only after printed_.
  testing::TemporaryFolder scratch_;
  const fs::path folder_ = scratch_.path();
  // A fixed seed draws the same marks, turns and noise on every run, so a failure repeats.
  SheetGenerator generator_{3};
  std::unique_ptr<scan::ScanSource> printed_;
};

// The answers file's cells for one sheet, from what its two pages should read.
std::string Cells(const std::vector<Truth>& first, const std::vector<Truth>& second) {
  // Each question adds a comma and then its letters, so a blank question still leaves an empty
  // cell. For example, truths "A", "" and "FG" give ",A,,FG".
  std::string cells;
  for (const auto* page : {&first, &second}) {
    for (const Truth& question : *page) cells += "," + question.letters;
  }
  return cells;
}

// Ana's pages are written as PNG and JPEG and Ben's as TIFF and PNG. Ben's first page (i == 2) is
// scanned upside down, so every format and a half turn must be read.
TEST_F(VantorScanTest, ReadsAClassScannedInAnyOrderIntoTheFileVantorScoreScores) {
  Print("Roll,Name\r\n1,Ana Lima\r\n2,\"Ben, Jr.\"\r\n");
  // Indexed as the printed pages are: 0 and 1 are Ana's, 2 and 3 are Ben's.
  std::vector<Truth> truth[4];
  const char* kNames[] = {"ana-1.png", "ana-2.jpg", "ben-1.tiff", "ben-2.png"};
  for (int i = 0; i < 4; ++i) {
    const auto marks = RandomMarks(i, truth[i]);
    truth[i] = FillAndScan(i, marks, kNames[i], i == 2);
  }
  // Pages mixed up, as a stack of scans comes.
  const testing::Run run =
      Scan(folder_, {"-o", "answers.csv", "ben-2.png", "ana-1.png", "ben-1.tiff", "ana-2.jpg"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A clean run writes nothing at all to standard error.
  EXPECT_EQ(run.err, "");
  // Ben's row comes first even though ana-1.png was given before ben-1.tiff, because ben-2.png was
  // the first scan given. Each row ends with an empty doubtful cell.
  const std::string answers = ReadFile(folder_ / "answers.csv");
  std::string header = "id";
  for (const char* test : {"E75", "M60", "R40", "S40"}) {
    // test + 1 skips the prefix letter, so "E75" gives std::stoi("75") = 75 columns E1..E75. The
    // four tests add 215 columns in all.
    for (int q = 1; q <= std::stoi(test + 1); ++q) header += "," + std::string(1, test[0]) + std::to_string(q);
  }
  // The sheets in the order their first page came; a name with a comma quoted.
  EXPECT_EQ(answers, header + ",doubtful\r\n" + "\"Ben, Jr.\"" + Cells(truth[2], truth[3]) +
                         ",\r\n" + "Ana Lima" + Cells(truth[0], truth[1]) + ",\r\n");

  // vantor-score must accept the file as written, so the consumer checks the file's shape as well.
  const testing::Run scored = RunIn(folder_, VANTOR_SCORE, {"answers.csv"});
  EXPECT_EQ(scored.status, 0) << scored.err;
}

TEST_F(VantorScanTest, LeavesADoubtfulQuestionToTheTutorWithAPictureOfIt) {
  Print("id\r\nS 7\r\n");
  // English 3 rubbed out and left so: neither a mark nor clearly empty.
  const std::vector<HandMark> marks = {{0, Stroke::Fill}, {8, Stroke::Erased}};
  FillAndScan(0, marks, "page1.png");
  // The second page is left empty; a row is written only for a sheet whose two pages both arrive.
  FillAndScan(1, {}, "page2.png");
  const testing::Run run = Scan(folder_, {"--review", "review", "page1.png", "page2.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  // With no -o the answers go to standard output. The row should read A for E1, nothing for E2 and
  // ? for E3.
  EXPECT_NE(run.out.find("\r\nS 7,A,,?,"), std::string::npos) << run.out.substr(0, 400);
  EXPECT_TRUE(run.out.ends_with(",E3\r\n")) << run.out.substr(run.out.size() - 40);
  // The review picture is named after the id with its blank turned into an underscore, and it is
  // the only file in the folder.
  EXPECT_EQ(testing::FileNames(folder_ / "review", {}), std::vector<std::string>{"S_7.png"});
  EXPECT_FALSE(cv::imread(folder_ / "review" / "S_7.png").empty());

  WriteFile(folder_ / "answers.csv", run.out);
  const testing::Run scored = RunIn(folder_, VANTOR_SCORE, {"answers.csv"});
  EXPECT_EQ(scored.status, 1);
  EXPECT_NE(scored.err.find("answers.csv:2: E3:"), std::string::npos) << scored.err;
}

TEST_F(VantorScanTest, NamesEveryPageItCannotUseAndStillWritesTheWholeSheets) {
  Print("id\r\nA1\r\nB2\r\n");
  std::vector<Truth> a1[2];
  for (int i = 0; i < 2; ++i) a1[i] = FillAndScan(i, RandomMarks(i, a1[i]), "a1-" + std::to_string(i + 1) + ".png");
  // B2 is the second roster entry, so its first page is printed page 2.
  FillAndScan(2, {}, "b2-1.png");  // B2's second page never came
  // A uniform grey picture of page size has no corner markers to find.
  cv::imwrite(folder_ / "table.png", cv::Mat(1400, 1000, CV_8U, cv::Scalar(200)));
  WriteFile(folder_ / "notes.txt", "not a picture\n");
  // a1-1.png is given twice. The second time is refused, because that page was already read from
  // the first.
  const testing::Run run = Scan(folder_, {"a1-1.png", "b2-1.png", "a1-2.png", "a1-1.png",
                                          "table.png", "notes.txt", "missing.png"});
  // Any refused input makes the status 1, yet the sheets that are whole are still written.
  EXPECT_EQ(run.status, 1);
  for (const char* message :
       {"vantor-scan: a1-1.png: page 1 of A1 again, read first from a1-1.png; this one is left out\n",
        "vantor-scan: table.png: the four corner markers were not found\n",
        "vantor-scan: notes.txt: is not a PNG, JPEG or TIFF picture, nor a PDF\n",
        "vantor-scan: missing.png: cannot be read\n",
        "vantor-scan: b2-1.png: page 2 of B2 is missing, so its sheet is left out\n"}) {
    EXPECT_NE(run.err.find(message), std::string::npos) << message << "\nin:\n" << run.err;
  }
  EXPECT_NE(run.out.find("\r\nA1" + Cells(a1[0], a1[1]) + ",\r\n"), std::string::npos);
  // B2 appears nowhere, not even as a partial row.
  EXPECT_EQ(run.out.find("B2"), std::string::npos);
}

TEST_F(VantorScanTest, PairsTheTwoPagesOfEachUnnamedCopyFromAScannersPdf) {
  // Two unnamed A4 copies make a four-page blank PDF. --layout also writes the geometry as JSON
  // naming the paper.
  const testing::Run printed = Scan(folder_, {"--blank", "blank.pdf", "--copies", "2", "--paper", "a4",
                                              "--layout", "layout.json"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_NE(ReadFile(folder_ / "layout.json").find(R"("paper": "a4")"), std::string::npos);
  // The blank sheets themselves, as a scanner's PDF of four pages.
  const testing::Run run = Scan(folder_, {"blank.pdf"});
  ASSERT_EQ(run.status, 0) << run.err;
  // These 215 commas give the empty question cells, and the expectation adds one more for the
  // empty doubtful cell.
  const std::string empty(215, ',');
  // An unnamed sheet is named by its PDF and the page where its first page lies: pages 1 and 3 of
  // blank.pdf.
  EXPECT_NE(run.out.find("\r\nblank.pdf#1" + empty + ",\r\nblank.pdf#3" + empty + ",\r\n"),
            std::string::npos)
      << run.out;

  // Copy 1 of another printing is another sheet, not the same one twice.
  ASSERT_EQ(Scan(folder_, {"--blank", "again.pdf", "--paper", "a4"}).status, 0);
  // Both files hold a copy 1, but each sheet's code also names its printing, so again.pdf's copy
  // gets its own row.
  const testing::Run both = Scan(folder_, {"blank.pdf", "again.pdf"});
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.out.find("\r\nagain.pdf#1" + empty + ",\r\n"), std::string::npos) << both.out;
}

// Every refused command line exits with status 2 and prints its reason followed by the usage text.
// --help prints the usage on standard output with status 0.
TEST(VantorScanUsageTest, RefusesCommandLinesItCannotFollow) {
  testing::TemporaryFolder scratch;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The last two cases name one file twice: the output over an input, and the layout over the
  // blank PDF.
  const Case kCases[] = {
      {{}, "no scans to read"},
      {{"--blank", "b.pdf", "--roster", "r.csv", "--copies", "2"}, "--roster or --copies, not both"},
      {{"--blank", "b.pdf", "--copies", "0"}, "--copies takes a number from 1 to 10000, not '0'"},
      {{"--blank", "b.pdf", "scan.png"}, "scans are read without --blank and --layout"},
      {{"--paper", "a4", "scan.png"}, "--roster, --copies and --paper go with --blank"},
      {{"--blank", "b.pdf", "--paper", "a5"}, "unknown paper 'a5'; use a4 or letter"},
      {{"-o", "./scan.png", "scan.png"}, "-o ./scan.png"},
      {{"--blank", "same.pdf", "--layout", "same.pdf"}, "--layout same.pdf"},
  };
  for (const Case& c : kCases) {
    const testing::Run run = Scan(scratch.path(), c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: vantor-scan"), std::string::npos) << run.err;
  }
  const testing::Run help = Scan(scratch.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vantor-scan")) << help.out;
}

// A bad roster exits with status 1 and reports the roster's name and line. b.pdf is never created.
TEST(VantorScanRosterTest, RefusesARosterWithoutIdsAndPrintsNothing) {
  testing::TemporaryFolder scratch;
  struct Case {
    std::string roster;
    std::string message;
  };
  const Case kCases[] = {
      {"score\r\n12\r\n", "class.csv:1: the header names no id column"},
      {"id,class\r\nA1,7b\r\n,7b\r\n", "class.csv:3: id: the id is empty"},
      {"id\r\nA1\r\nA1\r\n", "class.csv:3: id: 'A1' is on line 2 too"},
      // Blanks around an id are not part of it, as a spreadsheet user does not see them.
      {"id\r\nA1\r\n \tA1\t \r\n", "class.csv:3: id: 'A1' is on line 2 too"},
      {"name,id\r\nAnn,A1\r\nBob\r\n", "class.csv:3: id: the id is empty"},
      {"id\r\n" + std::string(81, 'x') + "\r\n", "class.csv:2: id: the id is longer than"},
  };
  for (const Case& c : kCases) {
    WriteFile(scratch.path() / "class.csv", c.roster);
    const testing::Run run = RunIn(scratch.path(), VANTOR_SCAN, {"--blank", "b.pdf", "--roster", "class.csv"});
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "b.pdf"));
  }
}

}  // namespace
}  // namespace vantor
