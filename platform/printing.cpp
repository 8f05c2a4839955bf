#include "platform/printing.h"

#include <QBuffer>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "files/file_error.h"
#include "files/plugin.h"
#include "platform/print_job.h"

namespace vantor::platform {

QtPrintService::QtPrintService() = default;

QtPrintService::~QtPrintService() = default;

QPrinter* QtPrintService::ChoosePrinter(QWidget* owner, const QString& title) {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), owner);
  dialog.setWindowTitle(title);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted ? printer_.get() : nullptr;
}

void QtPrintService::WarnNotPrinted(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox::warning(owner, title, text);
}

namespace {

// The name the job carries in the print queue, and the PDF's title.
constexpr char kJobTitle[] = "Vantor results";

// Writes `pdf` to `path`. True only when every byte reached the file.
bool WritePdfFile(const QByteArray& pdf, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A full disk shows only when the buffered bytes are flushed.
  const bool written = file.write(pdf) == pdf.size() && file.flush();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

// Through the print module. A missing module is a print that did not happen.
bool SubmitPdfJob(const QByteArray& pdf, const QPrinter& printer, const QString& title) {
  using Submit = decltype(vantor_submit_pdf_job);
  static Submit* const submit = []() -> Submit* {
    try {
      return files::PluginFunction<Submit>("vantor_print_job", "vantor_submit_pdf_job");
    } catch (const files::FileError&) {
      return nullptr;
    }
  }();
  return submit != nullptr && submit(pdf, printer, title);
}

}  // namespace

QByteArray PdfPage(const PagePainter& paint, const QPageLayout& layout, int resolution,
                   const QString& title) {
  return PdfPages(std::span(&paint, 1), layout, resolution, title);
}

QByteArray PdfPages(std::span<const PagePainter> pages, const QPageLayout& layout, int resolution,
                    const QString& title) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setCreator("Vantor");
  if (!writer.setPageLayout(layout)) return {};
  writer.setResolution(resolution);
  QPainter painter;
  if (!painter.begin(&writer)) return {};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !writer.newPage()) return {};
    painter.save();
    pages[i](painter);
    painter.restore();
  }
  if (!painter.end()) return {};
  return pdf;
}

bool PrintPage(const PagePainter& paint, const QPrinter& printer) {
  const QByteArray pdf = PdfPage(paint, printer.pageLayout(), printer.resolution(), kJobTitle);
  if (pdf.isEmpty()) return false;
  // Qt's own print path does not report a job the server refused, so the page goes to the
  // server, or into the chosen file, by our own hand.
  if (!printer.outputFileName().isEmpty()) return WritePdfFile(pdf, printer.outputFileName());
  if (printer.outputFormat() != QPrinter::NativeFormat) return false;
  return SubmitPdfJob(pdf, printer, kJobTitle);
}

}  // namespace vantor::platform
