/*
 * Reads a class file through CsvReader as a header followed by one answer sheet per row, turning
 * each row into a ScoredSheet. ReadHeader must succeed before Next is called, since Next and
 * CheckAnswers use the header's columns without checking for them. Next skips blank rows, numbers
 * the rest, checks the field count and has AnswerJudge judge every test's answers into counters
 * and missed questions, scoring the sheet only while the shared diagnostics stay empty. A CSV form
 * error ends reading altogether.
 */
#include "classfile/sheet_file.h"

#include <algorithm>

#include "classfile/blanks.h"

namespace vantor::classfile {
namespace {

// Added as a note after any fault the judge flags as one that --same-letters would read.
constexpr std::string_view kSameLettersNote =
    "even-numbered questions take F, G, H or J (and K in Mathematics); for sheets that write A, "
    "B, C, D (and E) on every question, run again with --same-letters";

}  // namespace

SheetFile::SheetFile(CsvReader& csv, LetterScheme letters, Diagnostics& diagnostics)
    : csv_(csv), judge_(letters), diagnostics_(diagnostics) {}

// A fault in the file's form stops reading: what follows it cannot be trusted.
bool SheetFile::ReadRecord() {
  try {
    return csv_.Next();
  } catch (const CsvError& error) {
    std::string column;
    // Before the header is read, or for a field beyond it, the fault is reported without a column
    // name.
    if (columns_ && error.field && *error.field < columns_->names.size()) {
      column = columns_->names[*error.field];
    }
    diagnostics_.Add({error.line, std::move(column), error.what()});
    return false;
  }
}

bool SheetFile::ReadHeader() {
  if (!ReadRecord()) {
    // A form error on the first record has already been reported; only a file with no record at
    // all gets this message.
    if (diagnostics_.empty()) diagnostics_.Add({std::nullopt, "", "the file is empty"});
    return false;
  }
  columns_ = classfile::ReadHeader(csv_.fields(), csv_.line(), diagnostics_);
  return columns_.has_value();
}

SheetFile::Status SheetFile::Next(ScoredSheet& sheet) {
  for (;;) {
    if (!ReadRecord()) return Status::End;
    const auto& fields = csv_.fields();
    // A row whose every field is blank is skipped without counting as a sheet.
    if (std::ranges::all_of(fields, [](std::string_view f) { return TrimBlanks(f).empty(); })) {
      continue;
    }
    // Counted before any check, so an unscored row still takes its number: a third non-blank row
    // with no id is named "3".
    ++sheets_;
    if (fields.size() != columns_->names.size()) {
      diagnostics_.Add({csv_.line(), "",
                        "this row has " + std::to_string(fields.size()) +
                            " fields where the header has " +
                            std::to_string(columns_->names.size())});
      return Status::Unscored;
    }
    CorrectCounters counters;
    // CheckAnswers runs first and every time, so a sheet after a faulty one still has its own
    // faults reported; any diagnostic at all, from this sheet or an earlier one, leaves it
    // unscored.
    if (!CheckAnswers(counters, sheet) || !diagnostics_.empty()) {
      return Status::Unscored;
    }
    const std::string_view id =
        columns_->id_field ? TrimBlanks(fields[*columns_->id_field]) : std::string_view();
    sheet.id = id.empty() ? std::to_string(sheets_) : std::string(id);
    sheet.results = Evaluate(counters);
    return Status::Scored;
  }
}

bool SheetFile::CheckAnswers(CorrectCounters& counters, ScoredSheet& sheet) {
  const auto& fields = csv_.fields();
  const ReportFault report = [&](std::size_t field, const AnswerFault& fault) {
    diagnostics_.Add({csv_.line(), columns_->names[field], fault.message});
    if (fault.same_letters_would_read) diagnostics_.AddNote(std::string(kSameLettersNote));
  };
  bool good = true;
  for (TestId test : kAllTests) {
    const auto t = static_cast<std::size_t>(test);
    const TestColumns& columns = columns_->tests[t];
    // When responses are kept, the judge writes into the first QuestionCount slots of this test's
    // entry; otherwise it gets an empty span.
    const std::span<Response> responses =
        keep_responses_ ? std::span<Response>(sheet.responses[t]).first(
                              static_cast<std::size_t>(QuestionCount(test)))
                        : std::span<Response>();
    // &= rather than && so that every test is judged and its faults reported even after one fails.
    good &= columns.one_field()
                ? judge_.JudgeCharacters(test, fields[columns.test_field], columns.test_field,
                                         counters, sheet.questions, report, responses)
                : judge_.JudgeCells(test, fields, columns.question_fields, counters,
                                    sheet.questions, report, responses);
  }
  return good;
}

}  // namespace vantor::classfile
