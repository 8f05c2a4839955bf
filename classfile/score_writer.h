#pragma once

#include <memory>
#include <string>

#include "classfile/scored_sheet.h"

namespace vantor::classfile {

enum class OutputFormat { Csv, Json };

// Writes the scores of a class as text, sheet by sheet, appending to `out`.
class ScoreWriter {
 public:
  virtual ~ScoreWriter() = default;

  virtual void Begin(std::string& out) = 0;
  virtual void Add(const ScoredSheet& sheet, std::string& out) = 0;
  virtual void End(std::string& out) = 0;
};

// CSV: UTF-8, CRLF line ends, a header row, then per sheet its id and every row's raw score,
// scale score and percent at or below. JSON: an array with one object per sheet, holding each
// row's next score too, and the questions missed and left out.
std::unique_ptr<ScoreWriter> MakeScoreWriter(OutputFormat format);

}  // namespace vantor::classfile
