#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// The print server's client library brings some twenty more libraries with it, so it lives in
// a module of its own, vantor_print_job, that the first print loads, and start-up does not wait
// for it. This is the one function the module exports; the module includes this declaration, so
// that its definition cannot drift from the type the loader expects.
//
// Hands a PDF document to the print server as one job titled `title`, on the queue chosen for
// `printer`, with its copies, paper, sides and colour mode. True only once the server has taken
// the whole document; a job it took only in part is cancelled.
extern "C" Q_DECL_EXPORT bool vantor_submit_pdf_job(const QByteArray& pdf, const QPrinter& printer,
                                                    const QString& title);
