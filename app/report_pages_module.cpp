// The module behind vantor-score --pdf: draws each sheet's report with the window toolkit.
#include <QThreadPool>
#include <deque>
#include <future>
#include <memory>

#include "app/toolkit.h"
#include "cli/report_pages.h"
#include "platform/report_name.h"
#include "ui/student_report.h"

namespace vantor {
namespace {

class PdfReportDrawer final : public cli::ReportDrawer {
 public:
  explicit PdfReportDrawer(std::optional<Paper> paper) : toolkit_(paper) {}

  ~PdfReportDrawer() override {
    for (std::future<QByteArray>& pdf : drawing_) pdf.wait();
  }

  std::string Claim(const std::string& id, std::uint64_t number) override {
    return names_.Claim(QString::fromStdString(id), static_cast<long long>(number)).toStdString();
  }

  void Draw(const classfile::ScoredSheet& sheet) override {
    auto draw = std::make_shared<std::packaged_task<QByteArray()>>([this, sheet] {
      return StudentReportPdf(QString::fromStdString(sheet.id), sheet.results, sheet.questions,
                              toolkit_.paper);
    });
    drawing_.push_back(draw->get_future());
    // The pool's threads live on from page to page, and so do the fonts each has loaded.
    QThreadPool::globalInstance()->start([draw] { (*draw)(); });
  }

  std::string TakeOldest() override {
    // Out of the queue first, so that a page whose drawing failed leaves no spent future in it.
    std::future<QByteArray> pdf = std::move(drawing_.front());
    drawing_.pop_front();
    return pdf.get().toStdString();
  }

  // Every core draws, and a few pages wait their turn to be written, so memory stays small.
  [[nodiscard]] std::size_t at_once() const override {
    return 2 * static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount());
  }

 private:
  const PageToolkit toolkit_;
  platform::ReportNames names_;
  std::deque<std::future<QByteArray>> drawing_;
};

}  // namespace
}  // namespace vantor

vantor::cli::ReportDrawer* vantor_open_report_drawer(std::optional<vantor::Paper> paper) {
  return new vantor::PdfReportDrawer(paper);
}
