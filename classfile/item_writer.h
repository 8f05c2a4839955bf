#pragma once

#include <string>

#include "classfile/class_summary.h"

namespace vantor::classfile {

// The item analysis as CSV (UTF-8, CRLF line ends): a header row, then one row per question in
// test and question order, with its key, how many answered it correctly, its percent correct and
// discrimination, and how many chose each letter, left it blank or marked several.
std::string ItemAnalysisCsv(const ClassSummary& summary);

}  // namespace vantor::classfile
