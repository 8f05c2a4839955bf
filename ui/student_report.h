#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include "core/evaluation.h"
#include "core/missed_questions.h"

namespace vantor {

// One student's page as a PDF document: `id` as its heading, the results table as Print draws
// it, and for each test the questions missed and left blank. Fonts are embedded; characters the
// design's face lacks come from a face of the system's that has them. Needs a QGuiApplication,
// and may run on any thread, on several at once.
QByteArray StudentReportPdf(const QString& id, const Evaluation& results,
                            const MissedQuestions& questions, const QPageSize& paper);

}  // namespace vantor
