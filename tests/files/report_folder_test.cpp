/*
 * Tests ReportFolder, which takes report pages through Hold and writes them under their names only
 * on Publish. A folder that does not yet exist is made on construction. Destroying the object
 * without publishing removes the folder if it made it, or leaves an existing folder empty.
 * Failures are FileError whose text is the path, a colon and a reason.
 */
#include "files/report_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/file_error.h"
#include "tests/support/files.h"

namespace vantor::files {
namespace {

namespace fs = std::filesystem;
using testing::FileNames;
using testing::ReadFile;
using testing::WriteFile;

// Each test gets a fresh temporary folder. The "reports" subfolder is not created here, so each
// test chooses whether it exists first.
class ReportFolderTest : public ::testing::Test {
 protected:
  [[nodiscard]] fs::path Folder() const { return scratch_.path() / "reports"; }

  testing::TemporaryFolder scratch_;
};

TEST_F(ReportFolderTest, PublishesWholeFilesAndReplacesAnEarlierRunsFile) {
  fs::create_directory(Folder());
  // A 10000-byte file under Ann's name stands for an earlier run's report, so the test can tell
  // whether it was replaced.
  WriteFile(Folder() / "Ann.pdf", std::string(10000, 'x'));

  std::optional<ReportFolder> folder(std::in_place, Folder());
  folder->Hold("Ann.pdf", "Ann's page");
  folder->Hold("Bo.pdf", "Bo's page");
  // Held, not yet in place.
  EXPECT_EQ(ReadFile(Folder() / "Ann.pdf"), std::string(10000, 'x'));
  EXPECT_FALSE(fs::exists(Folder() / "Bo.pdf"));
  folder->Publish();
  folder.reset();
  EXPECT_EQ(FileNames(Folder()), (std::vector<std::string>{"Ann.pdf", "Bo.pdf"}));
  EXPECT_EQ(ReadFile(Folder() / "Ann.pdf"), "Ann's page");
  EXPECT_EQ(ReadFile(Folder() / "Bo.pdf"), "Bo's page");
}

// First half: the folder did not exist, so ReportFolder made it, and dropping it unpublished
// removes it. Second half: the folder existed beforehand, so it is kept, though empty.
TEST_F(ReportFolderTest, ARunThatStopsBeforePublishingLeavesNothing) {
  std::optional<ReportFolder> folder(std::in_place, Folder());
  folder->Hold("Ann.pdf", "page");
  folder.reset();
  EXPECT_FALSE(fs::exists(Folder())) << "the folder this run made for nothing stays";

  fs::create_directory(Folder());
  folder.emplace(Folder());
  folder->Hold("Ann.pdf", "page");
  folder.reset();
  EXPECT_TRUE(fs::is_directory(Folder())) << "a folder the user had is removed";
  EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{});
}

// A symbolic link under the report's name points outside the folder. After Publish the target
// keeps its text and the name is a regular file holding the page.
TEST_F(ReportFolderTest, ALinkPlantedUnderAReportsNameIsReplacedNotFollowed) {
  const fs::path outside = scratch_.path() / "outside.txt";
  WriteFile(outside, "keep me");
  fs::create_directory(Folder());
  fs::create_symlink(outside, Folder() / "Ann.pdf");

  ReportFolder folder(Folder());
  folder.Hold("Ann.pdf", "Ann's page");
  folder.Publish();

  EXPECT_EQ(ReadFile(outside), "keep me");
  EXPECT_FALSE(fs::is_symlink(Folder() / "Ann.pdf"));
  EXPECT_EQ(ReadFile(Folder() / "Ann.pdf"), "Ann's page");
}

// Bo.pdf is a directory, so Publish throws. Ann.pdf is absent afterwards, which shows no held file
// was renamed into place before the check failed.
TEST_F(ReportFolderTest, AFolderUnderAReportsNameStopsThePublishingBeforeAnyRename) {
  fs::create_directories(Folder() / "Bo.pdf");
  std::optional<ReportFolder> folder(std::in_place, Folder());
  folder->Hold("Ann.pdf", "Ann's page");
  folder->Hold("Bo.pdf", "Bo's page");
  try {
    folder->Publish();
    ADD_FAILURE() << "published over a folder";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), (Folder() / "Bo.pdf").string() + ": cannot write: Is a directory");
  }
  folder.reset();
  EXPECT_EQ(FileNames(Folder()), std::vector<std::string>{"Bo.pdf"});
}

// The parent "missing" does not exist, so making the folder fails in the constructor with the
// system's reason in the message.
TEST_F(ReportFolderTest, AFolderThatCannotBeMadeIsAnError) {
  const fs::path missing = scratch_.path() / "missing" / "reports";
  try {
    ReportFolder folder(missing);
    ADD_FAILURE() << "opened " << missing;
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              missing.string() + ": cannot create the folder: No such file or directory");
  }
}

}  // namespace
}  // namespace vantor::files
