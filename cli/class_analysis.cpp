#include "cli/class_analysis.h"

#include "classfile/item_writer.h"
#include "cli/class_summary_pdf.h"

namespace vantor::cli {
namespace {

std::unique_ptr<files::OutputFile> OpenIf(const std::optional<std::string>& path) {
  return path ? std::make_unique<files::OutputFile>(*path) : nullptr;
}

}  // namespace

ClassAnalysis::ClassAnalysis(const AnalysisFiles& files, std::string input,
                             std::optional<Paper> paper)
    : input_(std::move(input)),
      paper_(paper),
      items_(OpenIf(files.items)),
      summary_(OpenIf(files.summary)) {}

void ClassAnalysis::Write() {
  const classfile::ClassSummary summary = tally_.Summary(input_);
  if (items_) items_->Write(classfile::ItemAnalysisCsv(summary));
  if (summary_) summary_->Write(ClassSummaryPdf(summary, paper_));
}

void ClassAnalysis::Commit() {
  if (items_) items_->Commit();
  if (summary_) summary_->Commit();
}

std::unique_ptr<ClassAnalysis> OpenClassAnalysis(const AnalysisFiles& files,
                                                 const std::string& input,
                                                 std::optional<Paper> paper) {
  if (!files.items && !files.summary) return nullptr;
  return std::make_unique<ClassAnalysis>(files, input == "-" ? "standard input" : input, paper);
}

}  // namespace vantor::cli
