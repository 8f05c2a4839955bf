// A tutor's files are safe from vantor-score: no output replaces the input or another output,
// and an interrupted run leaves its folders as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/class_files.h"
#include "tests/support/program_run.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::FileNames;
using testing::kRunFiles;
using testing::ReadFile;
using testing::RunScore;
using testing::WriteFile;

class SafeFilesTest : public ::testing::Test {
 protected:
  // Every test starts from a two-sheet class, Ann and Bo, whose reports are named Ann.pdf and
  // Bo.pdf.
  void SetUp() override { WriteFile(folder_ / "class.csv", testing::ClassFile({"Ann", "Bo"})); }

  // Starts a long run with reports into `reports`, and stops it by `signal` once a few are held
  // under temporary names. Its status.
  int StopWhileHeld(const std::string& reports, int signal) {
    // Forty sheets make the run long enough to stop while reports are still held. No input file is
    // named, so the class goes in on standard input through run.Write.
    std::vector<std::string> ids;
    for (int i = 0; i < 40; ++i) ids.push_back("Student " + std::to_string(i));
    testing::RunningProgram run(folder_, VANTOR_SCORE, {"--pdf", reports, "-o", "scores.csv"});
    run.Write(testing::ClassFile(ids));
    EXPECT_TRUE(testing::Eventually([&] {
      // More than three names in the folder shows the run is under way and has temporaries
      // present.
      return fs::exists(folder_ / reports) && FileNames(folder_ / reports).size() > 3;
    }))
        << "no report was held within the time";
    // Callers test the returned status with WIFSIGNALED and WTERMSIG.
    return run.Stop(signal);
  }

  testing::TemporaryFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

TEST_F(SafeFilesTest, AnOutputThatIsTheInputOrAnotherOutputIsRefusedBeforeAnythingIsWritten) {
  // A relative symlink and a hard link both name class.csv, so outputs must be compared as files,
  // not as path strings. Ann.pdf holds a class file, so that it can be the input whose own report
  // would be Ann.pdf.
  fs::create_symlink("class.csv", folder_ / "link.csv");
  fs::create_hard_link(folder_ / "class.csv", folder_ / "hard.csv");
  fs::create_directory(folder_ / "reports");
  WriteFile(folder_ / "Ann.pdf", testing::ClassFile({"Ann"}));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case kCases[] = {
      {{"class.csv", "-o", "class.csv"}, "-o class.csv and the input class.csv are the same file"},
      {{"class.csv", "-o", "./reports/../class.csv"},
       "-o ./reports/../class.csv and the input class.csv are the same file"},
      {{"link.csv", "-o", "class.csv"}, "-o class.csv and the input link.csv are the same file"},
      {{"class.csv", "-o", "hard.csv"}, "-o hard.csv and the input class.csv are the same file"},
      {{"class.csv", "-o", "reports/Ann.pdf", "--pdf", "reports"},
       "--pdf reports would write the report Ann.pdf over -o reports/Ann.pdf"},
      {{"Ann.pdf", "--pdf", "."}, "--pdf . would write the report Ann.pdf over the input Ann.pdf"},
      {{"class.csv", "--items", "link.csv"},
       "--items link.csv and the input class.csv are the same file"},
      {{"class.csv", "-o", "out.csv", "--summary", "out.csv"},
       "--summary out.csv and -o out.csv are the same file"},
      {{"class.csv", "--items", "out.csv", "--summary", "out.csv"},
       "--summary out.csv and --items out.csv are the same file"},
      {{"class.csv", "--summary", "reports/Ann.pdf", "--pdf", "reports"},
       "--pdf reports would write the report Ann.pdf over --summary reports/Ann.pdf"},
  };
  // Status 2 and the --help hint mark a refusal before anything is written. The folder's names,
  // the empty reports folder and both inputs must be exactly as before.
  for (const Case& c : kCases) {
    const std::vector<std::string> before = FileNames(folder_, kRunFiles);
    const auto run = RunScore(folder_, c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "vantor-score: " + c.error);
    EXPECT_NE(run.err.find("Try 'vantor-score --help'."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileNames(folder_, kRunFiles), before) << c.error;
    EXPECT_EQ(FileNames(folder_ / "reports"), std::vector<std::string>{}) << c.error;
    EXPECT_EQ(ReadFile(folder_ / "class.csv"), testing::ClassFile({"Ann", "Bo"})) << c.error;
    EXPECT_EQ(ReadFile(folder_ / "Ann.pdf"), testing::ClassFile({"Ann"})) << c.error;
  }
}

TEST_F(SafeFilesTest, StandardStreamsAndDevicesAreNeverInTheWay) {
  // "-", /dev/null, /dev/stdin and /dev/stdout must never be refused as clashing with the input or
  // with each other.
  const std::vector<std::string> kArgs[] = {
      {"-", "-o", "-"},
      {"class.csv", "-o", "/dev/null"},
      {"/dev/stdin", "-o", "/dev/stdout"},
  };
  const std::string text = ReadFile(folder_ / "class.csv");
  for (const auto& args : kArgs) {
    const auto run = RunScore(folder_, args, text);
    EXPECT_EQ(run.status, 0) << args[0] << " " << args[2] << ": " << run.err;
  }
}

// A long run with reports, stopped by each signal once its temporaries are there: the folders
// hold what they held before, and the status says which signal ended it.
TEST_F(SafeFilesTest, AnInterruptedRunLeavesEveryFolderAsItWas) {
  fs::create_directory(folder_ / "reports");
  WriteFile(folder_ / "reports" / "Old.pdf", "an earlier report");
  WriteFile(folder_ / "scores.csv", "earlier scores");

  // All three signals use the same folder in turn, so each stopped run must leave it as the run
  // before left it.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const std::vector<std::string> before = FileNames(folder_, kRunFiles);
    const int status = StopWhileHeld("reports", signal);
    // The status must show death by the very signal sent, not a normal exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(FileNames(folder_ / "reports"), std::vector<std::string>{"Old.pdf"}) << signal;
    EXPECT_EQ(FileNames(folder_, kRunFiles), before) << signal;
    EXPECT_EQ(ReadFile(folder_ / "scores.csv"), "earlier scores");
  }
}

// A reports folder that the run made goes with it.
TEST_F(SafeFilesTest, AnInterruptedRunRemovesTheFolderItMade) {
  const std::vector<std::string> before = FileNames(folder_, kRunFiles);
  // The folder's name has a space and it does not exist yet. The run makes it, and after SIGINT it
  // must be gone.
  const int status = StopWhileHeld("new reports", SIGINT);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  EXPECT_EQ(FileNames(folder_, kRunFiles), before);
}

// The temporaries of a run killed outright go with the next run into the same folder; another
// run's, still going, stay.
TEST_F(SafeFilesTest, TheNextRunRemovesTheTemporariesOfADeadRunOnly) {
  // A child that exits at once and is reaped leaves a process id that no longer runs. The test's
  // own pid stands for a run still going.
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string live = std::to_string(getpid());
  const std::string gone = std::to_string(dead);
  fs::create_directory(folder_ / "reports");
  // Temporaries are named .<name>.vantor-<pid>-<n>.tmp, both in the reports folder and beside
  // scores.csv.
  const std::vector<fs::path> kDead = {folder_ / "reports" / (".Cy.pdf.vantor-" + gone + "-3.tmp"),
                                       folder_ / (".scores.csv.vantor-" + gone + "-0.tmp")};
  const std::vector<fs::path> kLive = {folder_ / "reports" / (".Di.pdf.vantor-" + live + "-0.tmp"),
                                       folder_ / (".scores.csv.vantor-" + live + "-1.tmp")};
  for (const auto& path : kDead) WriteFile(path, "half a file");
  for (const auto& path : kLive) WriteFile(path, "being written");
  // Not a temporary of ours, however alike.
  WriteFile(folder_ / "reports" / (".notes.vantor-" + gone + "-x.tmp"), "mine");

  const auto run = RunScore(folder_, {"class.csv", "--pdf", "reports", "-o", "scores.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The dead pid's temporaries are removed, and the live pid's keep their contents.
  for (const auto& path : kDead) EXPECT_FALSE(fs::exists(path)) << path;
  for (const auto& path : kLive) EXPECT_EQ(ReadFile(path), "being written") << path;
  // The folder ends with the live temporary, the look-alike with "x" in place of a number, and the
  // two new reports.
  EXPECT_EQ(FileNames(folder_ / "reports"),
            (std::vector<std::string>{".Di.pdf.vantor-" + live + "-0.tmp",
                                      ".notes.vantor-" + gone + "-x.tmp", "Ann.pdf", "Bo.pdf"}));
}

}  // namespace
}  // namespace vantor
