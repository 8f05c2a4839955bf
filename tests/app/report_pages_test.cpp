/*
 * Runs vantor-score with --pdf on class files built from lists of student ids and checks the
 * report folder. Each sheet must get one PDF named after its id. File names must stay inside the
 * folder and never follow a link placed there. A failed run must write no reports at all. Every
 * run works in a work subfolder, so the tests can also check that nothing appears beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/class_files.h"
#include "tests/support/program_run.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::FileNames;
using testing::PdfText;
using testing::ReadFile;
using testing::RunScore;
using testing::WriteFile;

class ReportPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(work()); }

  // Writes a class file with one sheet per id, in the order given, and scores it with `args`
  // followed by the file's name.
  testing::Run Score(const std::vector<std::string>& ids, std::vector<std::string> args) {
    WriteFile(work() / "class.csv", testing::ClassFile(ids));
    args.push_back("class.csv");
    return RunScore(work(), args);
  }

  fs::path work() const { return folder_ / "work"; }

  testing::TemporaryFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

TEST_F(ReportPagesTest, WritesOnePagePerSheetWithItsScoresAndMissedQuestions) {
  const auto run = Score({"Ana Díaz", "Ben", "Chloé"}, {"--pdf", "reports", "--paper", "letter"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // File names keep an id's letters, accents included, with spaces turned to underscores.
  EXPECT_EQ(FileNames(work() / "reports"),
            (std::vector<std::string>{"Ana_Díaz.pdf", "Ben.pdf", "Chloé.pdf"}));
  const std::string text = PdfText(work() / "reports" / "Ana_Díaz.pdf");
  for (const char* words : {"Ana Díaz", "Usage/Mechanics", "Composite", "English",
                            "Science Reasoning", "Missed: 7, 14, 21, 28, 35, 42, 49, 56, 63, 70",
                            "Blank: 11, 22, 33, 44, 55, 66"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " is not in:\n" << text;
  }
  EXPECT_NE(CommandOutput("pdfinfo '" + (work() / "reports" / "Ben.pdf").string() + "'")
                .find("612 x 792 pts (letter)"),
            std::string::npos);
  EXPECT_NE(PdfText(work() / "reports" / "Chloé.pdf").find("Chloé"), std::string::npos);
}

TEST_F(ReportPagesTest, NoIdWritesOutsideTheFolderOrThroughALinkPlantedThere) {
  const std::string kLong(300, 'w');
  // The expected names below show what happens to each id. Slashes and leading dots are dropped.
  // Long ids are cut to 100 characters. An empty id becomes its place in the list, 4. Names that
  // clash, ignoring case, take -2.
  const std::vector<std::string> ids = {"../x", "/etc/passwd", ".hidden", "",
                                        kLong, "Ωμέγα 李", "Ann", "ANN", "x"};
  fs::create_directory(work() / "reports");
  WriteFile(folder_ / "outside", "keep me");
  // x.pdf is planted as a link to a file outside the folder, and up as a link to the folder above.
  // The run must replace x.pdf with a file of its own, leave its target as it was, and leave up
  // alone.
  fs::create_symlink(folder_ / "outside", work() / "reports" / "x.pdf");
  fs::create_symlink(folder_, work() / "reports" / "up");

  const auto run = Score(ids, {"--pdf", "reports"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FileNames(work() / "reports"),
            (std::vector<std::string>{"4.pdf", "ANN-2.pdf", "Ann.pdf", "etcpasswd.pdf",
                                      "hidden.pdf", "up", std::string(100, 'w') + ".pdf",
                                      "x-2.pdf", "x.pdf", "Ωμέγα_李.pdf"}));
  EXPECT_FALSE(fs::is_symlink(work() / "reports" / "x.pdf"));
  EXPECT_EQ(ReadFile(folder_ / "outside"), "keep me");
  EXPECT_EQ(FileNames(folder_), (std::vector<std::string>{"outside", "work"}));
  EXPECT_EQ(FileNames(work()), (std::vector<std::string>{"class.csv", "reports", "stderr", "stdin",
                                                     "stdout"}));
}

TEST_F(ReportPagesTest, ARunThatFailsWritesNoReport) {
  std::string file = testing::ClassFile({"Ana", "Ben"});
  // The character just after `"Ben",` is Ben's first English answer, which is replaced by Q.
  file.replace(file.find("\"Ben\",") + 6, 1, "Q");  // English 1 answered Q
  WriteFile(work() / "class.csv", file);
  const auto run = RunScore(work(), {"--pdf", "reports", "class.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "class.csv:3: english: 'Q' is not an answer; question 1 takes A, B, C or D\n");
  EXPECT_EQ(run.out, "");
  // The run fails before any report is written, so the reports folder is never made.
  EXPECT_FALSE(fs::exists(work() / "reports"));

  fs::create_directory(work() / "kept");
  WriteFile(work() / "kept" / "Ana.pdf", "an earlier run's page");
  // A folder that already exists keeps its earlier page untouched and gains nothing when the run
  // fails.
  EXPECT_EQ(RunScore(work(), {"--pdf", "kept", "class.csv"}).status, 1);
  EXPECT_EQ(FileNames(work() / "kept"), std::vector<std::string>{"Ana.pdf"});
  EXPECT_EQ(ReadFile(work() / "kept" / "Ana.pdf"), "an earlier run's page");
}

TEST_F(ReportPagesTest, AFolderThatCannotBeMadeIsBadOutput) {
  // The reports folder's parent does not exist, and the run must fail with status 1.
  const auto run = Score({"Ana"}, {"--pdf", "missing/reports"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing/reports: cannot create the folder"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace vantor
