#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>

#include "classfile/class_summary.h"
#include "cli/report_pages.h"

namespace vantor::cli {

// Draws the class summary as a PDF document in a thread of its own, through the same module as
// the reports. The thread loads the module and the window toolkit's fonts while the sheets are
// still being read, which would otherwise add their start-up to the end of the run.
class SummaryDrawing {
 public:
  // `paper` defaults to the one the system's locale measures in.
  explicit SummaryDrawing(std::optional<Paper> paper);
  // Stops the thread when no summary was asked of it.
  ~SummaryDrawing();
  SummaryDrawing(const SummaryDrawing&) = delete;
  SummaryDrawing& operator=(const SummaryDrawing&) = delete;

  // The document of `summary`. Throws when the module cannot be had or the pages cannot be
  // drawn. Called once.
  std::string Draw(const classfile::ClassSummary& summary);

 private:
  std::promise<const classfile::ClassSummary*> summary_;
  std::future<std::string> pdf_;
  bool asked_ = false;
};

}  // namespace vantor::cli

// What the module vantor_report_pages exports for it: starts the toolkit where none runs yet,
// then draws what `summary` gives into `pdf`. False when `summary` gives nothing (the run ended
// without one) or the document could not be drawn.
extern "C" __attribute__((visibility("default"))) bool vantor_class_summary_pdf(
    const std::function<const vantor::classfile::ClassSummary*()>& summary,
    std::optional<vantor::cli::Paper> paper, std::string& pdf);
