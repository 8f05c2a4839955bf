#pragma once

#include <memory>
#include <optional>
#include <string>

#include "classfile/class_tally.h"
#include "classfile/scored_sheet.h"
#include "cli/report_pages.h"
#include "files/output_file.h"

namespace vantor::cli {

// The files that tell a class's story beside its scores: the item analysis (--items) and the
// class summary (--summary).
struct AnalysisFiles {
  std::optional<std::string> items;
  std::optional<std::string> summary;
};

// Tallies every sheet scored, then writes the files asked for, each whole or not at all.
class ClassAnalysis {
 public:
  // Makes the files' temporaries; throws FileError when one cannot be made.
  ClassAnalysis(const AnalysisFiles& files, std::string input, std::optional<Paper> paper);

  void Add(const classfile::ScoredSheet& sheet) { tally_.Add(sheet); }
  // Works out the figures and writes them under the temporary names. Throws when a file cannot
  // be drawn or written.
  void Write();
  // Gives each file its name.
  void Commit();

 private:
  classfile::ClassTally tally_;
  std::string input_;
  std::optional<Paper> paper_;
  std::unique_ptr<files::OutputFile> items_;
  std::unique_ptr<files::OutputFile> summary_;
};

// The analysis of a run, or nothing when it asks for neither file. `input` is the class file's
// path, "-" for standard input.
std::unique_ptr<ClassAnalysis> OpenClassAnalysis(const AnalysisFiles& files,
                                                 const std::string& input,
                                                 std::optional<Paper> paper);

}  // namespace vantor::cli
