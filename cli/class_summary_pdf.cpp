#include "cli/class_summary_pdf.h"

#include <stdexcept>

#include "files/plugin.h"

namespace vantor::cli {

std::string ClassSummaryPdf(const classfile::ClassSummary& summary, std::optional<Paper> paper) {
  const auto draw = files::PluginFunction<decltype(vantor_class_summary_pdf)>(
      "vantor_report_pages", "vantor_class_summary_pdf");
  std::string pdf;
  if (!draw(summary, paper, pdf)) throw std::runtime_error("cannot draw the class summary");
  return pdf;
}

}  // namespace vantor::cli
