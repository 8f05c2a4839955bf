/*
 * Builds the answers CSV: a header naming every question of every test in kAllTests order, and one
 * row per sheet whose cells follow the same order.
 */
#include "scan/answers_csv.h"

#include <array>
#include <vector>

#include "classfile/test_names.h"

namespace vantor::scan {
namespace {

// RFC 4180: a field with a comma, a quote or a line end is quoted, its quotes doubled.
std::string Field(const std::string& text) {
  // Text with no comma, quote or line end passes unchanged; a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string AnswersHeader() {
  std::string header = "id";
  for (const TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      header += "," + classfile::QuestionLabel(test, q);
    }
  }
  return header + ",doubtful\r\n";
}

std::string AnswersRow(const ScannedSheet& sheet) {
  // Each question in its column, whatever order the pages gave them in.
  std::array<std::vector<const QuestionMarks*>, kAllTests.size()> by_test;
  for (const TestId test : kAllTests) {
    by_test[static_cast<std::size_t>(test)].resize(static_cast<std::size_t>(QuestionCount(test)));
  }
  for (const QuestionMarks& question : sheet.questions) {
    // Question numbers start at 1, hence the -1. A question the pages never gave leaves its slot
    // null and its cell empty.
    by_test[static_cast<std::size_t>(question.test)][static_cast<std::size_t>(question.question - 1)] =
        &question;
  }
  std::string row = Field(sheet.id);
  std::string doubtful;
  for (const auto& questions : by_test) {
    for (const QuestionMarks* question : questions) {
      if (question != nullptr && question->doubtful()) {
        row += ",?";
        // The cell shows only '?', and the question's label goes to the last column, separated
        // from earlier labels by a space.
        doubtful += (doubtful.empty() ? "" : " ") +
                    classfile::QuestionLabel(question->test, question->question);
      } else {
        row += "," + (question != nullptr ? question->letters : std::string());
      }
    }
  }
  return row + "," + doubtful + "\r\n";
}

}  // namespace vantor::scan
