#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/temporaries.h"

namespace vantor::files {

// One run's reports in one folder. Every report is held in a hidden temporary file until
// Publish renames them all to their names, so a run that fails leaves no report, and a file of
// the same name from an earlier run is replaced whole. A link planted under a report's name is
// replaced, not written through. The names are the caller's, and must be plain file names.
class ReportFolder {
 public:
  // Opens the folder, creating it when missing. Throws FileError when it cannot.
  explicit ReportFolder(std::string path);
  // Removes whatever was held and not published, and the folder if this run made it for nothing.
  ~ReportFolder();
  ReportFolder(const ReportFolder&) = delete;
  ReportFolder& operator=(const ReportFolder&) = delete;

  // Holds `data` for the file called `name`. Throws FileError when the folder cannot take it.
  void Hold(const std::string& name, std::string_view data);

  // Gives every held file its name. Throws FileError when one could not be placed.
  void Publish();

 private:
  [[nodiscard]] std::string PathOf(const std::string& name) const;

  std::string path_;
  int descriptor_ = -1;
  bool created_ = false;
  struct Held {
    TemporaryFile temporary;
    std::string name;
  };
  std::vector<Held> held_;
};

}  // namespace vantor::files
