/*
 * Builds the whole item analysis as one string, with one row per entry of summary.questions in the
 * order they are held; the class's sheet count is repeated on every row.
 */
#include "classfile/item_writer.h"

#include "classfile/figure_text.h"
#include "classfile/test_names.h"

namespace vantor::classfile {

std::string ItemAnalysisCsv(const ClassSummary& summary) {
  // No cell holds a comma, a quote or a line end, so none is quoted.
  std::string out = "test,question,area,key,sheets,correct,percent_correct,discrimination";
  // There is one column per letter of kResponseLetters, in that order, so each row's letter counts
  // below line up with them.
  for (const char letter : kResponseLetters) (out += ',') += letter;
  out += ",blank,multiple\r\n";
  for (const QuestionFigures& question : summary.questions) {
    out.append(CodeOf(question.test)) += ',';
    out += std::to_string(question.number) + ',';
    // An empty cell stands for a figure the question lacks: no area, a '\0' key, no percent, no
    // discrimination, or an unset letter count.
    if (question.area) out.append(CodeOf(*question.area));
    out += ',';
    if (question.key != '\0') out += question.key;
    out += ',' + std::to_string(summary.sheets) + ',' + std::to_string(question.correct) + ',';
    if (question.percent_tenths) out += TenthsText(*question.percent_tenths);
    out += ',';
    // Three decimals, rounded by snprintf: 0.41666 is written 0.417.
    if (question.discrimination) out += DecimalText(*question.discrimination, 3);
    for (const auto& count : question.letters) {
      out += ',';
      if (count) out += std::to_string(*count);
    }
    out += ',' + std::to_string(question.blank) + ',' + std::to_string(question.multiple) + "\r\n";
  }
  return out;
}

}  // namespace vantor::classfile
