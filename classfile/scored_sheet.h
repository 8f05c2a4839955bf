#pragma once

#include <string>

#include "classfile/responses.h"
#include "core/evaluation.h"
#include "core/missed_questions.h"

namespace vantor::classfile {

// One answer sheet of a class file, scored: what every consumer of the run gets per sheet.
struct ScoredSheet {
  std::string id;
  Evaluation results;
  MissedQuestions questions;
  SheetResponses responses;  // only when the sheet file was asked to keep them
};

}  // namespace vantor::classfile
