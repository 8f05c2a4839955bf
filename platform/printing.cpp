#include "platform/printing.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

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

bool PrintContents(const QWidget& content, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Screen pixels to printer dots: the screen lays twips out at LogicalDpi.
  const double scale = printer.resolution() / LogicalDpi();
  for (const QObject* child : content.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && !widget->isHidden()) PaintControl(painter, content, *widget, scale);
  }
  return painter.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace vantor::platform
