// The module behind vantor-score --pdf: draws each sheet's report with the window toolkit.
#include <QGuiApplication>
#include <QPageSize>
#include <QThreadPool>
#include <deque>
#include <future>
#include <memory>

#include "app/toolkit.h"
#include "cli/report_pages.h"
#include "platform/offscreen_toolkit.h"
#include "platform/report_name.h"
#include "ui/student_report.h"

namespace vantor {
namespace {

class PdfReportDrawer final : public cli::ReportDrawer {
 public:
  PdfReportDrawer(std::unique_ptr<QGuiApplication> toolkit, QPageSize paper)
      : toolkit_(std::move(toolkit)), paper_(std::move(paper)) {}

  ~PdfReportDrawer() override {
    for (std::future<QByteArray>& pdf : drawing_) pdf.wait();
  }

  std::string Claim(const std::string& id, std::uint64_t number) override {
    return names_.Claim(QString::fromStdString(id), static_cast<long long>(number)).toStdString();
  }

  void Draw(const classfile::ScoredSheet& sheet) override {
    auto draw = std::make_shared<std::packaged_task<QByteArray()>>([this, sheet] {
      return StudentReportPdf(QString::fromStdString(sheet.id), sheet.results, sheet.questions,
                              paper_);
    });
    drawing_.push_back(draw->get_future());
    // The pool's threads live on from page to page, and so do the fonts each has loaded.
    QThreadPool::globalInstance()->start([draw] { (*draw)(); });
  }

  std::string TakeOldest() override {
    const QByteArray pdf = drawing_.front().get();
    drawing_.pop_front();
    return pdf.toStdString();
  }

  // Every core draws, and a few pages wait their turn to be written, so memory stays small.
  [[nodiscard]] std::size_t at_once() const override {
    return 2 * static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount());
  }

 private:
  // Goes last, once every page is drawn, and takes the fonts it loaded with it.
  std::unique_ptr<QGuiApplication> toolkit_;
  const QPageSize paper_;
  platform::ReportNames names_;
  std::deque<std::future<QByteArray>> drawing_;
};

}  // namespace
}  // namespace vantor

vantor::cli::ReportDrawer* vantor_open_report_drawer(std::optional<vantor::cli::Paper> paper) {
  auto toolkit = vantor::platform::StartOffscreenToolkit("vantor-score");
  const QPageSize page_size = vantor::PageSizeOf(paper);
  return new vantor::PdfReportDrawer(std::move(toolkit), page_size);
}
