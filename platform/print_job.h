#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

namespace vantor::platform {

// Hands a PDF document to the print server as one job titled `title`, on the queue chosen for
// `printer`, with its copies, paper, sides and colour mode. True only once the server has taken
// the whole document; a job it took only in part is cancelled.
bool SubmitPdfJob(const QByteArray& pdf, const QPrinter& printer, const QString& title);

// Writes `pdf` to `path`. True only when every byte reached the file.
bool WritePdfFile(const QByteArray& pdf, const QString& path);

}  // namespace vantor::platform
