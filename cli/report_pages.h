#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/scored_sheet.h"

namespace vantor::cli {

enum class Paper { A4, Letter };

// One PDF report per sheet, drawn while the run goes on and held until it has passed, then
// given its name in the folder all at once, so that a run that fails leaves no report.
class ReportPages {
 public:
  virtual ~ReportPages() = default;

  // Starts drawing the page of the sheet with this number (1 for the first). False, with
  // `error`, when a page drawn earlier could not be held.
  virtual bool Add(const ScoredSheet& sheet, std::uint64_t number, std::string& error) = 0;
  // Waits for every page and gives each its name. False, with `error`, when one failed.
  virtual bool Publish(std::string& error) = 0;
  // How many pages are held so far.
  [[nodiscard]] virtual std::uint64_t pages() const = 0;
};

// Loads the module that draws the pages, which only a run with reports needs: it brings the
// window toolkit and its fonts. `paper` defaults to the one the system's locale measures in.
// Nullptr, with `error`, when the module or the folder cannot be had.
std::unique_ptr<ReportPages> OpenReportPages(const std::string& folder,
                                             std::optional<Paper> paper, std::string& error);

// What the module exports: the same as OpenReportPages, which calls it.
using OpenReportPagesFunction = ReportPages* (*)(const std::string& folder,
                                                 std::optional<Paper> paper, std::string& error);
inline constexpr char kOpenReportPagesSymbol[] = "vantor_open_report_pages";

}  // namespace vantor::cli
