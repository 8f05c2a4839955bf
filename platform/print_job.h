#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

namespace vantor::platform {

// Hands a PDF document to the print server as one job titled `title`, on the queue chosen for
// `printer`, with its copies, paper, sides and colour mode. True only once the server has taken
// the whole document; a job it took only in part is cancelled.
using SubmitPdfJobFunction = bool (*)(const QByteArray& pdf, const QPrinter& printer,
                                      const QString& title);

// The print server's client library brings some twenty more libraries with it, so it lives in
// a module of its own that the first print loads, and start-up does not wait for it. This is
// the one function the module exports.
inline constexpr char kSubmitPdfJobSymbol[] = "vantor_submit_pdf_job";

}  // namespace vantor::platform
