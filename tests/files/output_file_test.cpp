#include "files/output_file.h"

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

// Finishing puts the data on the disk while the run still works on other files; only Commit
// may give it the file's name, for a run that fails after it must leave the old file.
TEST(OutputFileTest, AFinishedFileTakesItsPlaceOnlyWhenCommitted) {
  testing::TemporaryFolder scratch;
  const fs::path path = scratch.path() / "scores.csv";
  WriteFile(path, "old");

  std::optional<OutputFile> output(std::in_place, path.string());
  output->Write("new");
  output->Finish();
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_THROW(output->Write("more"), FileError);
  output.reset();
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(FileNames(scratch.path()), std::vector<std::string>{"scores.csv"});

  output.emplace(path.string());
  output->Write("new");
  output->Finish();
  output->Commit();
  output.reset();
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(FileNames(scratch.path()), std::vector<std::string>{"scores.csv"});
}

}  // namespace
}  // namespace vantor::files
