#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "classfile/scored_sheet.h"

namespace vantor::cli {

enum class Paper { A4, Letter };

// One PDF report per sheet, drawn while the run goes on and held until it has passed, then
// given its name in the folder all at once, so that a run that fails leaves no report.
class ReportPages {
 public:
  virtual ~ReportPages() = default;

  // Starts drawing the page of the sheet with this number (1 for the first). Throws when a
  // page drawn earlier could not be held.
  virtual void Add(const classfile::ScoredSheet& sheet, std::uint64_t number) = 0;
  // Waits for every page and gives each its name. Throws when one failed.
  virtual void Publish() = 0;
  // How many pages are held so far.
  [[nodiscard]] virtual std::uint64_t pages() const = 0;
};

// Loads the module that draws the pages, which only a run with reports needs: it brings the
// window toolkit and its fonts. `paper` defaults to the one the system's locale measures in.
// Throws when the module or the folder cannot be had.
std::unique_ptr<ReportPages> OpenReportPages(const std::string& folder,
                                             std::optional<Paper> paper);

}  // namespace vantor::cli

// What the module vantor_report_pages exports, declared here for both sides: OpenReportPages's
// work, behind a plain name.
extern "C" __attribute__((visibility("default"))) vantor::cli::ReportPages*
vantor_open_report_pages(const std::string& folder, std::optional<vantor::cli::Paper> paper);
