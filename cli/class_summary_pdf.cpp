#include "cli/class_summary_pdf.h"

#include <stdexcept>

#include "files/plugin.h"

namespace vantor::cli {

SummaryDrawing::SummaryDrawing(std::optional<Paper> paper) {
  pdf_ = std::async(std::launch::async, [summary = summary_.get_future(), paper]() mutable {
    const auto draw = files::PluginFunction<decltype(vantor_class_summary_pdf)>(
        "vantor_report_pages", "vantor_class_summary_pdf");
    std::string pdf;
    if (!draw([&summary] { return summary.get(); }, paper, pdf)) pdf.clear();
    return pdf;
  });
}

SummaryDrawing::~SummaryDrawing() {
  if (asked_) return;
  summary_.set_value(nullptr);
  pdf_.wait();
}

std::string SummaryDrawing::Draw(const classfile::ClassSummary& summary) {
  asked_ = true;
  summary_.set_value(&summary);
  std::string pdf = pdf_.get();
  if (pdf.empty()) throw std::runtime_error("cannot draw the class summary");
  return pdf;
}

}  // namespace vantor::cli
