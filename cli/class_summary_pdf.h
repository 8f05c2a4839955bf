#pragma once

#include <optional>
#include <string>

#include "classfile/class_summary.h"
#include "cli/report_pages.h"

namespace vantor::cli {

// The class summary as a PDF document, drawn by the same module as the reports. `paper`
// defaults to the one the system's locale measures in. Throws when the module cannot be had or
// the pages cannot be drawn.
std::string ClassSummaryPdf(const classfile::ClassSummary& summary, std::optional<Paper> paper);

}  // namespace vantor::cli

// What the module vantor_report_pages exports for it: the document into `pdf`, false when it
// could not be drawn. The window toolkit must be started, if at all, on the thread that calls
// it: the process's main thread.
extern "C" __attribute__((visibility("default"))) bool vantor_class_summary_pdf(
    const vantor::classfile::ClassSummary& summary, std::optional<vantor::cli::Paper> paper,
    std::string& pdf);
