#pragma once

#include <string>

#include "scan/sheet_collector.h"

namespace vantor::scan {

// The header of the answers file that vantor-score reads: id, E1 to E75, M1 to M60, R1 to R40,
// S1 to S40, doubtful; CRLF-ended.
std::string AnswersHeader();

// One sheet's row: the letters read, empty for a blank; '?' for a doubtful question, which the
// last column lists ("E12 M7").
std::string AnswersRow(const ScannedSheet& sheet);

}  // namespace vantor::scan
