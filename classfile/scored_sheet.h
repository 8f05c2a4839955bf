#pragma once

#include <string>

#include "core/evaluation.h"
#include "core/missed_questions.h"

namespace vantor::classfile {

// One answer sheet of a class file, scored: what every consumer of the run gets per sheet.
struct ScoredSheet {
  std::string id;
  Evaluation results;
  MissedQuestions questions;
};

}  // namespace vantor::classfile
