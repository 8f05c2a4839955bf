#pragma once

#include <cstdint>
#include <optional>

#include "classfile/answer_judge.h"
#include "classfile/csv_reader.h"
#include "classfile/diagnostics.h"
#include "classfile/scored_sheet.h"
#include "classfile/sheet_columns.h"

namespace vantor::classfile {

// A class file read sheet by sheet: a header row, then one answer sheet per row.
class SheetFile {
 public:
  enum class Status {
    Scored,    // the sheet is good, and so is every one before it
    Unscored,  // checked only: it has faults, or a sheet before it had
    End,       // no more sheets, or a fault that stops reading
  };

  SheetFile(CsvReader& csv, LetterScheme letters, Diagnostics& diagnostics);

  // Has every sheet's answers handed on too, in ScoredSheet::responses, which a run that only
  // scores need not spend time on.
  void KeepResponses() { keep_responses_ = true; }

  // Reads the header; false when it is missing or has faults, which are then reported.
  bool ReadHeader();

  // Reads the next sheet, skipping rows with no text at all. Faults go to the diagnostics;
  // once there is one, nothing is written, so later sheets are checked but not scored.
  Status Next(ScoredSheet& sheet);

  [[nodiscard]] std::uint64_t sheets() const { return sheets_; }

 private:
  bool ReadRecord();
  bool CheckAnswers(CorrectCounters& counters, ScoredSheet& sheet);

  CsvReader& csv_;
  AnswerJudge judge_;
  Diagnostics& diagnostics_;
  std::optional<SheetColumns> columns_;
  std::uint64_t sheets_ = 0;
  bool keep_responses_ = false;
};

}  // namespace vantor::classfile
