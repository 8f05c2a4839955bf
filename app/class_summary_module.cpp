// The part of the module vantor_report_pages behind vantor-score --summary.
#include <QGuiApplication>
#include <QPageSize>
#include <memory>

#include "app/toolkit.h"
#include "cli/class_summary_pdf.h"
#include "platform/offscreen_toolkit.h"
#include "ui/class_summary_page.h"

namespace vantor {
namespace {

class PdfSummaryDrawer final : public cli::SummaryDrawer {
 public:
  PdfSummaryDrawer(std::unique_ptr<QGuiApplication> toolkit, QPageSize paper)
      : toolkit_(std::move(toolkit)), paper_(std::move(paper)) {}

  void Prepare() override { PrepareClassSummaryFonts(paper_); }

  std::string Draw(const classfile::ClassSummary& summary) override {
    return ClassSummaryPdf(summary, paper_).toStdString();
  }

 private:
  // None when a run with reports has the toolkit going already.
  std::unique_ptr<QGuiApplication> toolkit_;
  const QPageSize paper_;
};

}  // namespace
}  // namespace vantor

vantor::cli::SummaryDrawer* vantor_open_summary_drawer(std::optional<vantor::cli::Paper> paper) {
  auto toolkit = vantor::platform::StartOffscreenToolkit("vantor-score");
  const QPageSize page_size = vantor::PageSizeOf(paper);
  return new vantor::PdfSummaryDrawer(std::move(toolkit), page_size);
}
