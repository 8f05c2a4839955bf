#pragma once

#include <QByteArray>
#include <vector>

#include "sheet/sheet_code.h"

namespace vantor {

// The answer sheet's pages as one PDF document, one page for each code, in their order, all on
// the paper of the first: vector shapes and text in black on white, fonts embedded, each page's
// code drawn as squares. Empty when it could not be drawn. Needs a QGuiApplication.
QByteArray AnswerSheetsPdf(const std::vector<sheet::SheetCode>& pages);

}  // namespace vantor
