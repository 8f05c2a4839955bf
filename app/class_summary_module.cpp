// The part of the module vantor_report_pages behind vantor-score --summary.
#include "app/toolkit.h"
#include "cli/class_summary_pdf.h"
#include "ui/class_summary_page.h"

namespace vantor {
namespace {

// Draws the --summary page as PDF bytes on the paper its PageToolkit settled, for a caller that
// holds it through the SummaryDrawer interface.
class PdfSummaryDrawer final : public cli::SummaryDrawer {
 public:
  explicit PdfSummaryDrawer(std::optional<Paper> paper) : toolkit_(paper) {}

  // Sets up the summary's fonts for the toolkit's paper.
  void Prepare() override { PrepareClassSummaryFonts(toolkit_.paper); }

  std::string Draw(const classfile::ClassSummary& summary) override {
    return ClassSummaryPdf(summary, toolkit_.paper).toStdString();
  }

 private:
  const PageToolkit toolkit_;
};

}  // namespace
}  // namespace vantor

// The caller owns the drawer returned.
vantor::cli::SummaryDrawer* vantor_open_summary_drawer(std::optional<vantor::Paper> paper) {
  return new vantor::PdfSummaryDrawer(paper);
}
