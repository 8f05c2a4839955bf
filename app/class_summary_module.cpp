// The part of the module vantor_report_pages behind vantor-score --summary.
#include "app/toolkit.h"
#include "cli/class_summary_pdf.h"
#include "platform/offscreen_toolkit.h"
#include "ui/class_summary_page.h"

bool vantor_class_summary_pdf(const vantor::classfile::ClassSummary& summary,
                              std::optional<vantor::cli::Paper> paper, std::string& pdf) {
  // A run with reports has the toolkit going already; otherwise it goes once the page is drawn.
  // Either way it lives on the main thread: Qt takes the first thread that starts it for its
  // main thread, and one that ended before the program would leave it freeing freed memory at
  // exit.
  const auto toolkit = vantor::platform::StartOffscreenToolkit("vantor-score");
  const QByteArray drawn = vantor::ClassSummaryPdf(summary, vantor::PageSizeOf(paper));
  pdf.assign(drawn.constData(), static_cast<std::size_t>(drawn.size()));
  return !drawn.isEmpty();
}
