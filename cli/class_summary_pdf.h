#pragma once

#include <optional>
#include <string>

#include "classfile/class_summary.h"
#include "cli/report_pages.h"

namespace vantor::cli {

// What the report module does for the class summary: draws it with the window toolkit, on a
// thread of the run's own, so that the scoring goes on meanwhile.
class SummaryDrawer {
 public:
  virtual ~SummaryDrawer() = default;

  // Loads the fonts and glyphs the summary is drawn with, so that drawing it on this same
  // thread later waits on none of them.
  virtual void Prepare() = 0;
  // The summary as a PDF document; empty when it could not be drawn.
  virtual std::string Draw(const classfile::ClassSummary& summary) = 0;
};

}  // namespace vantor::cli

// What the module vantor_report_pages exports to open a drawer, declared here for both sides. It
// starts the window toolkit on the calling thread, which must be the process's main thread, for
// Qt takes the first thread that starts it for its main thread. `paper` defaults to the one the
// system's locale measures in.
extern "C" __attribute__((visibility("default"))) vantor::cli::SummaryDrawer*
vantor_open_summary_drawer(std::optional<vantor::Paper> paper);

namespace vantor::cli {

using SummaryDrawerOpener = decltype(vantor_open_summary_drawer);

// Loads the module, which brings the window toolkit's libraries: the slow part, which any thread
// may do. Throws when the module cannot be had.
SummaryDrawerOpener* LoadSummaryDrawer();

}  // namespace vantor::cli
