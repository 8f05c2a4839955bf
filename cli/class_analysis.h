#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "classfile/class_tally.h"
#include "classfile/scored_sheet.h"
#include "cli/class_summary_pdf.h"
#include "cli/handoff.h"
#include "cli/report_pages.h"
#include "files/output_file.h"

namespace vantor::cli {

// The files that tell a class's story beside its scores: the item analysis (--items) and the
// class summary (--summary).
struct AnalysisFiles {
  std::optional<std::string> items;
  std::optional<std::string> summary;
};

// Tallies every sheet scored, then writes the files asked for, each whole or not at all. The
// sheets are tallied on a thread of their own; the summary's module is loaded on another, and
// its fonts loaded and its pages drawn on a third, so that the scoring waits on none of them.
class ClassAnalysis {
 public:
  // Makes the files' temporaries, and with a summary starts loading the module that draws it.
  // Throws when a file cannot be had.
  ClassAnalysis(const AnalysisFiles& files, std::string input, std::optional<Paper> paper);
  // Gives up what is not yet written.
  ~ClassAnalysis();
  ClassAnalysis(const ClassAnalysis&) = delete;
  ClassAnalysis& operator=(const ClassAnalysis&) = delete;

  // Throws when the summary's module cannot be had.
  void Add(const classfile::ScoredSheet& sheet);
  // No more sheets: the last are tallied, and the figures drawn, on their threads meanwhile.
  void Close();
  // Waits for the figures and puts them on the disk under the temporary names. Throws when a
  // file cannot be drawn or written.
  void Write();
  // Gives each file its name.
  void Commit();

 private:
  using Batch = std::vector<classfile::TalliedSheet>;

  // Once the summary's module is loaded (or, with `wait`, when it is), opens its drawer here,
  // on the main thread, and starts the drawing thread.
  void StartDrawing(bool wait);
  // Each on a thread of its own; the drawing thread with its own copy of the figures' future.
  void Tally();
  std::string Draw(const std::shared_future<classfile::ClassSummary>& figures);

  const std::string input_;
  const std::optional<Paper> paper_;
  std::unique_ptr<files::OutputFile> items_;
  std::unique_ptr<files::OutputFile> summary_;
  std::future<SummaryDrawerOpener*> module_;  // till the drawer is opened
  std::unique_ptr<SummaryDrawer> drawer_;
  Batch batch_;
  Handoff<Batch> handoff_;
  std::promise<classfile::ClassSummary> figures_;
  std::shared_future<classfile::ClassSummary> figures_ready_ = figures_.get_future().share();
  std::future<std::string> pdf_ready_;  // once the drawing thread starts
  std::thread tallying_;
  std::thread drawing_;
};

// The analysis of a run, or nothing when it asks for neither file. `input` is the class file's
// path, "-" for standard input.
std::unique_ptr<ClassAnalysis> OpenClassAnalysis(const AnalysisFiles& files,
                                                 const std::string& input,
                                                 std::optional<Paper> paper);

}  // namespace vantor::cli
