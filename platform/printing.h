#pragma once

#include <QString>
#include <memory>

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

// Prints what `content` shows, as vector text and shapes at its physical size (twips are
// 1/1440 inch), at the top-left of the printable area of one page, on the queue or into the file
// chosen for `printer`. False unless the print server took the whole job or the file holds the
// whole page.
bool PrintContents(const QWidget& content, const QPrinter& printer);

}  // namespace vantor::platform
