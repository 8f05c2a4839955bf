#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <span>

class QPainter;
class QPageLayout;
class QPrinter;
class QWidget;

namespace vantor::platform {

// The printer dialog and the user's printer, behind an interface that tests replace.
class PrintService {
 public:
  virtual ~PrintService() = default;

  // Asks for a printer in a modal dialog titled `title`, offering neither a page range nor a
  // selection. The chosen printer, or nullptr when the user cancels.
  virtual QPrinter* ChoosePrinter(QWidget* owner, const QString& title) = 0;

  // Tells the user that something they confirmed was not printed.
  virtual void WarnNotPrinted(QWidget* owner, const QString& title, const QString& text) = 0;
};

// Qt's own printer dialog and message box; keeps the chosen printer for the next print.
class QtPrintService final : public PrintService {
 public:
  QtPrintService();
  ~QtPrintService() override;
  QtPrintService(const QtPrintService&) = delete;
  QtPrintService& operator=(const QtPrintService&) = delete;

  QPrinter* ChoosePrinter(QWidget* owner, const QString& title) override;
  void WarnNotPrinted(QWidget* owner, const QString& title, const QString& text) override;

 private:
  // Made on the first print: a printer loads the print system, which start-up need not wait for.
  std::unique_ptr<QPrinter> printer_;
};

// Draws a page on a painter whose origin is the top-left of the printable area and whose device
// has the page's resolution.
using PagePainter = std::function<void(QPainter&)>;

// Prints the one page that `paint` draws, as vector text and shapes, on the queue or into the
// file chosen for `printer`. False unless the print server took the whole job or the file holds
// the whole page.
bool PrintPage(const PagePainter& paint, const QPrinter& printer);

// One page drawn by `paint` as a PDF document titled `title`, laid out by `layout` at
// `resolution` dots per inch; empty when it could not be drawn. Safe on any thread.
QByteArray PdfPage(const PagePainter& paint, const QPageLayout& layout, int resolution,
                   const QString& title);

// The same for a document of several pages, one painter each, in order.
QByteArray PdfPages(std::span<const PagePainter> pages, const QPageLayout& layout, int resolution,
                    const QString& title);

}  // namespace vantor::platform
