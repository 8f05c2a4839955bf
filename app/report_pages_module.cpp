// The module behind vantor-score --pdf: draws each sheet's report with the window toolkit.
#include <QGuiApplication>
#include <QPageSize>
#include <QThreadPool>
#include <deque>
#include <future>
#include <memory>
#include <stdexcept>

#include "app/toolkit.h"
#include "cli/report_pages.h"
#include "files/report_folder.h"
#include "platform/report_name.h"
#include "ui/student_report.h"

namespace vantor {
namespace {

class PdfReportPages final : public cli::ReportPages {
 public:
  PdfReportPages(std::unique_ptr<QGuiApplication> toolkit, const std::string& folder,
                 QPageSize paper)
      : toolkit_(std::move(toolkit)), folder_(folder), paper_(std::move(paper)) {}

  ~PdfReportPages() override {
    // Pages still being drawn must finish before the folder takes their files away.
    for (Drawing& drawing : drawing_) drawing.pdf.wait();
  }

  void Add(const classfile::ScoredSheet& sheet, std::uint64_t number) override {
    const QString id = QString::fromStdString(sheet.id);
    // Named in input order, so that the first of two alike ids keeps the plain name.
    const QString name = names_.Claim(id, static_cast<long long>(number));
    auto draw = std::make_shared<std::packaged_task<QByteArray()>>([this, id, sheet] {
      return StudentReportPdf(id, sheet.results, sheet.questions, paper_);
    });
    drawing_.push_back({name, draw->get_future()});
    // The pool's threads live on from page to page, and so do the fonts each has loaded.
    QThreadPool::globalInstance()->start([draw] { (*draw)(); });
    if (drawing_.size() >= kDrawingAtOnce) HoldOldest();
  }

  void Publish() override {
    while (!drawing_.empty()) HoldOldest();
    folder_.Publish();
  }

  [[nodiscard]] std::uint64_t pages() const override { return held_; }

 private:
  struct Drawing {
    QString name;
    std::future<QByteArray> pdf;
  };

  void HoldOldest() {
    Drawing drawing = std::move(drawing_.front());
    drawing_.pop_front();
    const QByteArray pdf = drawing.pdf.get();
    const std::string file = (drawing.name + ".pdf").toStdString();
    if (pdf.isEmpty()) throw std::runtime_error("cannot draw the report " + file);
    folder_.Hold(file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    ++held_;
  }

  // Every core draws, and a few pages wait their turn to be written, so memory stays small.
  const std::size_t kDrawingAtOnce =
      2 * static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount());

  // Goes last, once every page is drawn, and takes the fonts it loaded with it.
  std::unique_ptr<QGuiApplication> toolkit_;
  files::ReportFolder folder_;
  platform::ReportNames names_;
  const QPageSize paper_;
  std::deque<Drawing> drawing_;
  std::uint64_t held_ = 0;
};

}  // namespace
}  // namespace vantor

vantor::cli::ReportPages* vantor_open_report_pages(const std::string& folder,
                                                  std::optional<vantor::cli::Paper> paper) {
  auto toolkit = vantor::StartToolkit();
  const QPageSize page_size = vantor::PageSizeOf(paper);
  return new vantor::PdfReportPages(std::move(toolkit), folder, page_size);
}
