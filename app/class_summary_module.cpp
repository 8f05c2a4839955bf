// The part of the module vantor_report_pages behind vantor-score --summary.
#include <QFontMetricsF>

#include "app/toolkit.h"
#include "cli/class_summary_pdf.h"
#include "platform/fonts.h"
#include "ui/class_summary_page.h"

bool vantor_class_summary_pdf(
    const std::function<const vantor::classfile::ClassSummary*()>& summary,
    std::optional<vantor::cli::Paper> paper, std::string& pdf) {
  // A run with reports has the toolkit going already; otherwise it goes with this thread, which
  // is the only one to use it.
  const auto toolkit = vantor::StartToolkit();
  const QPageSize page_size = vantor::PageSizeOf(paper);
  // The font files load now, while the sheets are read.
  for (const bool bold : {false, true}) {
    QFontMetricsF(vantor::platform::DesignFont(vantor::platform::kLargePoints, bold)).height();
  }
  const vantor::classfile::ClassSummary* figures = summary();
  if (figures == nullptr) return false;
  const QByteArray drawn = vantor::ClassSummaryPdf(*figures, page_size);
  pdf.assign(drawn.constData(), static_cast<std::size_t>(drawn.size()));
  return !drawn.isEmpty();
}
