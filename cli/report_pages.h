#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classfile/scored_sheet.h"
#include "cli/named_file.h"
#include "core/paper.h"
#include "files/file_place.h"
#include "files/report_folder.h"

namespace vantor::cli {

// What the report module does with the window toolkit: names the reports and draws them, on
// every core. The files are the program's own business, so that its one registry of
// temporaries knows each of them.
class ReportDrawer {
 public:
  virtual ~ReportDrawer() = default;

  // The file name, without ".pdf", of the report of the sheet with this id and number (1 for
  // the first), each name given once.
  virtual std::string Claim(const std::string& id, std::uint64_t number) = 0;
  // Starts drawing the sheet's report.
  virtual void Draw(const classfile::ScoredSheet& sheet) = 0;
  // Waits for the oldest report started and not yet taken: its PDF, or nothing when it could
  // not be drawn.
  virtual std::string TakeOldest() = 0;
  // How many reports may be drawn at once.
  [[nodiscard]] virtual std::size_t at_once() const = 0;
};

// One PDF report per sheet, drawn while the run goes on and held until it has passed, then
// given its name in the folder all at once, so that a run that fails leaves no report.
class ReportPages {
 public:
  // Loads the module that draws the pages, which only a run with reports needs: it brings the
  // window toolkit and its fonts. `paper` defaults to the one the system's locale measures in;
  // `folder.said` is how messages name the folder, and `others` are the run's other files,
  // which no report may replace. Throws when the module or the folder cannot be had.
  ReportPages(NamedFile folder, std::optional<Paper> paper, std::vector<NamedFile> others);
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // Starts drawing the page of the sheet with this number (1 for the first). Throws a
  // UsageError, before drawing, when the page would take the place of one of the run's other
  // files, and any other error when a page drawn earlier could not be held.
  void Add(const classfile::ScoredSheet& sheet, std::uint64_t number);
  // Waits for every page and gives each its name. Throws when one failed.
  void Publish();
  // How many pages are held so far.
  [[nodiscard]] std::uint64_t pages() const { return held_; }

 private:
  void RefuseToReplaceAnother(const std::string& file) const;
  void HoldOldest();

  const NamedFile named_;
  files::ReportFolder folder_;
  // Goes before the folder, and waits for the pages still being drawn as it goes.
  std::unique_ptr<ReportDrawer> drawer_;
  const std::vector<NamedFile> others_;
  std::vector<files::FilePlace> places_;  // of the others
  std::deque<std::string> drawing_;       // the files of the pages being drawn, oldest first
  std::uint64_t held_ = 0;
};

}  // namespace vantor::cli

// What the module vantor_report_pages exports, declared here for both sides.
extern "C" __attribute__((visibility("default"))) vantor::cli::ReportDrawer*
vantor_open_report_drawer(std::optional<vantor::Paper> paper);
