#include "cli/class_analysis.h"

#include <chrono>
#include <stdexcept>

#include "classfile/item_writer.h"

namespace vantor::cli {
namespace {

// Sheets go to be tallied this many at a time, with at most a few batches waiting: some 300 KB
// each, and few enough that waking the tallying thread for each costs next to nothing.
constexpr std::size_t kBatchSheets = 1024;
constexpr std::size_t kBatchesWaiting = 4;

std::unique_ptr<files::OutputFile> OpenIf(const std::optional<std::string>& path) {
  return path ? std::make_unique<files::OutputFile>(*path) : nullptr;
}

}  // namespace

ClassAnalysis::ClassAnalysis(const AnalysisFiles& files, std::string input,
                             std::optional<Paper> paper)
    : input_(std::move(input)),
      paper_(paper),
      items_(OpenIf(files.items)),
      summary_(OpenIf(files.summary)),
      handoff_(kBatchesWaiting) {
  batch_.reserve(kBatchSheets);
  if (summary_) module_ = std::async(std::launch::async, LoadSummaryDrawer);
  tallying_ = std::thread([this] { Tally(); });
}

ClassAnalysis::~ClassAnalysis() {
  handoff_.Stop();
  // Joined, not just waited for, so that the drawing thread's fonts are gone before the
  // toolkit goes.
  for (std::thread* thread : {&tallying_, &drawing_}) {
    if (thread->joinable()) thread->join();
  }
}

void ClassAnalysis::StartDrawing(bool wait) {
  if (!module_.valid()) return;
  if (!wait && module_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  drawer_.reset(module_.get()(paper_));
  std::packaged_task<std::string()> draw(
      [this, figures = figures_ready_] { return Draw(figures); });
  pdf_ready_ = draw.get_future();
  drawing_ = std::thread(std::move(draw));
}

void ClassAnalysis::Tally() {
  try {
    classfile::ClassTally tally;
    while (std::optional<Batch> batch = handoff_.Take()) {
      for (const classfile::TalliedSheet& sheet : *batch) tally.Add(sheet);
    }
    if (handoff_.stopped()) throw std::runtime_error("the class was not tallied to its end");
    figures_.set_value(tally.Summary(input_));
  } catch (...) {
    // Neither the scoring nor the drawing may wait on a thread that has ended.
    handoff_.Stop();
    figures_.set_exception(std::current_exception());
  }
}

std::string ClassAnalysis::Draw(const std::shared_future<classfile::ClassSummary>& figures) {
  drawer_->Prepare();
  std::string pdf = drawer_->Draw(figures.get());
  if (pdf.empty()) throw std::runtime_error("cannot draw the class summary");
  return pdf;
}

void ClassAnalysis::Add(const classfile::ScoredSheet& sheet) {
  batch_.emplace_back(sheet);
  if (batch_.size() < kBatchSheets) return;
  StartDrawing(false);
  handoff_.Put(std::move(batch_));
  batch_ = {};
  batch_.reserve(kBatchSheets);
}

void ClassAnalysis::Close() {
  StartDrawing(true);
  handoff_.Put(std::move(batch_));
  handoff_.Close();
}

void ClassAnalysis::Write() {
  const classfile::ClassSummary& figures = figures_ready_.get();
  if (items_) {
    items_->Write(classfile::ItemAnalysisCsv(figures));
    items_->Finish();
  }
  if (summary_) {
    summary_->Write(pdf_ready_.get());
    summary_->Finish();
  }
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
