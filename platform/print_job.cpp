#include "platform/print_job.h"

#include <cups/cups.h>

#include <QPrinter>
#include <memory>

namespace vantor::platform {
namespace {

// Neither connecting nor any later exchange may hang the window for long on a dead server.
constexpr int kConnectMilliseconds = 15000;
constexpr double kReplySeconds = 30.0;

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// The job's options: the queue's own and the instance's defaults, then what the dialog set.
class JobOptions {
 public:
  JobOptions(const cups_dest_t& dest, const QPrinter& printer) {
    for (int i = 0; i < dest.num_options; ++i) Add(dest.options[i].name, dest.options[i].value);
    Add("copies", QByteArray::number(printer.copyCount()));
    // The page was laid out for the paper chosen in the dialog, which may not be the queue's.
    Add("media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
      Add("collate", printer.collateCopies() ? "true" : "false");
    }
    switch (printer.duplex()) {
      case QPrinter::DuplexNone: Add("sides", "one-sided"); break;
      case QPrinter::DuplexLongSide: Add("sides", "two-sided-long-edge"); break;
      case QPrinter::DuplexShortSide: Add("sides", "two-sided-short-edge"); break;
      case QPrinter::DuplexAuto: break;  // the queue's default
    }
    Add("print-color-mode", printer.colorMode() == QPrinter::Color ? "color" : "monochrome");
  }
  ~JobOptions() { cupsFreeOptions(count_, options_); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  int count() const { return count_; }
  cups_option_t* options() const { return options_; }

 private:
  void Add(const QByteArray& name, const QByteArray& value) {
    count_ = cupsAddOption(name.constData(), value.constData(), count_, &options_);
  }

  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

bool Accepted(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

bool SubmitPdfJob(const QByteArray& pdf, const QPrinter& printer, const QString& title) {
  // Qt names an instance of a queue "queue/instance".
  const QString chosen = printer.printerName();
  if (chosen.isEmpty()) return false;
  const QByteArray queue = chosen.section('/', 0, 0).toUtf8();
  const QByteArray instance = chosen.section('/', 1).toUtf8();

  const std::unique_ptr<http_t, HttpClose> http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                   kConnectMilliseconds, nullptr));
  if (!http) return false;
  httpSetTimeout(http.get(), kReplySeconds, nullptr, nullptr);

  const std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(
      http.get(), queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
  if (!dest) return false;

  const JobOptions options(*dest, printer);
  const QByteArray name = title.toUtf8();
  const int job =
      cupsCreateJob(http.get(), dest->name, name.constData(), options.count(), options.options());
  if (job == 0) return false;

  const bool sent =
      cupsStartDocument(http.get(), dest->name, job, name.constData(), CUPS_FORMAT_PDF, 1) ==
          HTTP_STATUS_CONTINUE &&
      cupsWriteRequestData(http.get(), pdf.constData(), static_cast<size_t>(pdf.size())) ==
          HTTP_STATUS_CONTINUE &&
      Accepted(cupsFinishDocument(http.get(), dest->name));
  // A job left waiting for its document would block the queue.
  if (!sent) cupsCancelJob2(http.get(), dest->name, job, 0);
  return sent;
}

}  // namespace
}  // namespace vantor::platform

extern "C" Q_DECL_EXPORT bool vantor_submit_pdf_job(const QByteArray& pdf, const QPrinter& printer,
                                                    const QString& title) {
  return vantor::platform::SubmitPdfJob(pdf, printer, title);
}
