#include "platform/printing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/print_job.h"
#include "platform/twips.h"

namespace vantor::platform {
namespace {

// Draws one control and then its children, which lie above it, in device units.
void PaintControl(QPainter& painter, const QWidget& content, const QWidget& control,
                  double scale) {
  const QRectF area(QPointF(control.mapTo(&content, QPoint(0, 0))) * scale,
                    QSizeF(control.size()) * scale);
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    painter.setFont(label->font());
    // Paper is white whatever the screen shows: text is black.
    painter.setPen(Qt::black);
    painter.drawText(area, static_cast<int>(label->alignment()) | Qt::TextDontClip,
                     label->text());
  } else if (const auto* box = qobject_cast<const QFrame*>(&control);
             box && box->autoFillBackground()) {
    // A line takes the screen's text colour, which is black on paper; tracks and bars keep theirs.
    const bool line = box->backgroundRole() == QPalette::WindowText;
    painter.fillRect(area, line ? QColor(Qt::black) : box->palette().color(QPalette::Window));
    if (box->frameShape() == QFrame::Box) {
      const double pen_width = box->lineWidth() * scale;
      painter.setPen(QPen(Qt::black, pen_width));
      painter.setBrush(Qt::NoBrush);
      const double inset = pen_width / 2;
      painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
    }
  }
  for (const QObject* child : control.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && !widget->isHidden()) PaintControl(painter, content, *widget, scale);
  }
}

}  // namespace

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

// One page as PDF, laid out for the page and resolution chosen in the printer dialog; empty
// when it could not be drawn.
QByteArray RenderPdf(const QWidget& content, const QPrinter& printer, const QString& title) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setCreator("Vantor");
  writer.setPageLayout(printer.pageLayout());
  writer.setResolution(printer.resolution());
  QPainter painter;
  if (!painter.begin(&writer)) return {};
  // Screen pixels to printer dots: the screen lays twips out at LogicalDpi.
  const double scale = writer.resolution() / LogicalDpi();
  for (const QObject* child : content.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && !widget->isHidden()) PaintControl(painter, content, *widget, scale);
  }
  if (!painter.end()) return {};
  return pdf;
}

// Writes `pdf` to `path`. True only when every byte reached the file.
bool WritePdfFile(const QByteArray& pdf, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A full disk shows only when the buffered bytes are flushed.
  const bool written = file.write(pdf) == pdf.size() && file.flush();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

// Through the print module, which lies at the same place relative to the program in the build
// tree and once installed. A missing module is a print that did not happen.
bool SubmitPdfJob(const QByteArray& pdf, const QPrinter& printer, const QString& title) {
  static QLibrary module(QCoreApplication::applicationDirPath() + "/" VANTOR_PRINT_MODULE);
  const auto submit = reinterpret_cast<SubmitPdfJobFunction>(module.resolve(kSubmitPdfJobSymbol));
  return submit != nullptr && submit(pdf, printer, title);
}

}  // namespace

bool PrintContents(const QWidget& content, const QPrinter& printer) {
  const QByteArray pdf = RenderPdf(content, printer, kJobTitle);
  if (pdf.isEmpty()) return false;
  // Qt's own print path does not report a job the server refused, so the page goes to the
  // server, or into the chosen file, by our own hand.
  if (!printer.outputFileName().isEmpty()) return WritePdfFile(pdf, printer.outputFileName());
  if (printer.outputFormat() != QPrinter::NativeFormat) return false;
  return SubmitPdfJob(pdf, printer, kJobTitle);
}

}  // namespace vantor::platform
