#pragma once

#include <QByteArray>
#include <QPageSize>

#include "classfile/class_summary.h"

namespace vantor {

// The class summary as a PDF document: the class at a glance on the first page (the Composites'
// histogram, each results row's scores and percent correct, each test's reliability, the ten
// hardest questions), then every question of each test in a table. Vector text and shapes,
// fonts embedded, black on white with the results table's bar colours. Needs a
// QGuiApplication.
QByteArray ClassSummaryPdf(const classfile::ClassSummary& summary, const QPageSize& paper);

// Loads the fonts the summary is drawn in, and their glyphs, into the calling thread's font
// cache, so that ClassSummaryPdf on this thread later waits on no font file. Needs a
// QGuiApplication.
void PrepareClassSummaryFonts(const QPageSize& paper);

}  // namespace vantor
