/*
 * Turns a class file's header row into SheetColumns: for each test, either the one field named by
 * its code or one field per question named by prefix and number, plus the field that names a
 * sheet. ReadHeader trims and lowercases each name and sorts the fields into a Found per test. It
 * then hands each Found to CheckTest, which reports repeated columns, a test given both ways, a
 * test absent and gaps in its questions, and fills that test's TestColumns. Messages name columns
 * as a spreadsheet user sees them, with runs of questions folded into ranges.
 */
#include "classfile/sheet_columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "classfile/blanks.h"
#include "classfile/test_names.h"
#include "core/word_list.h"

namespace vantor::classfile {
namespace {

// The columns that can say who a sheet is, the most telling first.
constexpr std::string_view kIdNames[] = {"id", "name", "student", "roll", "file_id"};

// Each char goes through unsigned char, as std::tolower requires of any value that is not EOF.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// "E7", "E30 to E32" and so on, for the questions given in ascending order.
std::string QuestionRanges(TestId test, const std::vector<int>& questions) {
  std::vector<std::string> ranges;
  // Walks runs of consecutive numbers: for 7, 30, 31, 32 the first run is 7 alone and the second
  // ends at 32, giving "E7 and E30 to E32".
  for (std::size_t i = 0; i < questions.size();) {
    std::size_t last = i;
    while (last + 1 < questions.size() && questions[last + 1] == questions[last] + 1) ++last;
    // Two questions in a row read better as two than as a range.
    if (last == i + 1) last = i;
    std::string range = QuestionLabel(test, questions[i]);
    if (last > i) range += " to " + QuestionLabel(test, questions[last]);
    ranges.push_back(std::move(range));
    // Resuming just past the run means a pair such as 5, 6, cut back to a run of one above, is met
    // as "E5" and then "E6".
    i = last + 1;
  }
  return WordList(ranges, " and ");
}

std::string AllQuestions(const TestNames& names) {
  return QuestionLabel(names.test, 1) + " to " +
         QuestionLabel(names.test, QuestionCount(names.test));
}

// "E1 to E75, M1 to M60, R1 to R40 and S1 to S40, or one column each english, math, reading
// and science"
std::string EveryAnswerColumn() {
  std::vector<std::string> per_question;
  std::vector<std::string> per_test;
  for (const TestNames& names : kTestNames) {
    per_question.push_back(AllQuestions(names));
    // The same codes a header uses for the one-column form of each test.
    per_test.emplace_back(CodeOf(names.test));
  }
  return WordList(per_question, " and ") + ", or one column each " + WordList(per_test, " and ");
}

// "columns 3 and 9", counting from 1 as a spreadsheet user does.
std::string Positions(const std::vector<std::size_t>& fields) {
  std::vector<std::string> numbers;
  for (const std::size_t field : fields) numbers.push_back(std::to_string(field + 1));
  return "columns " + WordList(numbers, " and ");
}

// The question a header names, as "m7" names Mathematics question 7; 0 for a question the
// test does not have.
struct QuestionColumn {
  TestId test;
  int question;
};

std::optional<QuestionColumn> ParseQuestionColumn(std::string_view lower) {
  // A lone letter such as "e" is no question column; it needs a prefix and at least one digit.
  if (lower.size() < 2) return std::nullopt;
  for (const TestNames& names : kTestNames) {
    // Only the first letter picks the test, and a name whose rest is not all digits, such as
    // "english", is no question column for any test.
    if (lower[0] != std::tolower(static_cast<unsigned char>(names.prefix))) continue;
    const std::string_view digits = lower.substr(1);
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    int question = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), question);
    // A number too large for int, or above the test's question count, becomes 0 so that ReadHeader
    // reports it; "e0" gives 0 and "e007" gives 7.
    if (error != std::errc{} || question > QuestionCount(names.test)) question = 0;
    return QuestionColumn{names.test, question};
  }
  return std::nullopt;
}

// What the header holds for one test, before it is checked.
struct Found {
  std::vector<std::size_t> test_fields;                 // named after the test
  std::vector<std::vector<std::size_t>> question_fields;  // per question, from question 1
};

void CheckTest(const TestNames& names, const Found& found, const SheetColumns& columns,
               long line, TestColumns& result, Diagnostics& diagnostics) {
  const auto add = [&](std::string column, std::string message) {
    diagnostics.Add({line, std::move(column), std::move(message)});
  };
  // Question numbers from 1, split by whether any header field names them; both lists come out
  // ascending, as QuestionRanges needs.
  std::vector<int> present;
  std::vector<int> missing;
  for (std::size_t q = 0; q < found.question_fields.size(); ++q) {
    (found.question_fields[q].empty() ? missing : present).push_back(static_cast<int>(q + 1));
  }
  const std::string code(CodeOf(names.test));
  const std::string title(names.title);

  // A repeated column is reported under its first field's name but listed at every position.
  if (found.test_fields.size() > 1) {
    add(columns.names[found.test_fields[0]],
        "this column appears twice, in " + Positions(found.test_fields));
  }
  for (const auto& fields : found.question_fields) {
    if (fields.size() > 1) {
      add(columns.names[fields[0]], "this column appears twice, in " + Positions(fields));
    }
  }
  // At most one of these is reported: both forms given, neither given, or the per-question form
  // with gaps. A complete per-question form with no test field passes.
  if (!found.test_fields.empty() && !present.empty()) {
    add(columns.names[found.test_fields[0]],
        title + " is given twice: here and in " + QuestionRanges(names.test, present) +
            "; keep one of them");
  } else if (found.test_fields.empty() && present.empty()) {
    add("", "there are no " + title + " answers: they need columns " + AllQuestions(names) +
                ", or one column " + code);
  } else if (!present.empty() && !missing.empty()) {
    add("", title + " needs columns " + AllQuestions(names) + "; " +
                QuestionRanges(names.test, missing) + (missing.size() == 1 ? " is" : " are") +
                " missing");
  }
  // Filled even after a fault is reported, which ReadHeader then throws away; where a field is
  // repeated, the first one is used.
  if (found.test_fields.empty()) {
    for (const auto& fields : found.question_fields) {
      if (!fields.empty()) result.question_fields.push_back(fields[0]);
    }
  } else {
    result.test_field = found.test_fields[0];
  }
}

}  // namespace

std::optional<std::size_t> IdField(std::span<const std::string_view> header) {
  // The id names form the outer loop, so rank beats position: in a header "name,ID" field 1 is
  // chosen, as "id" comes first in kIdNames.
  for (const std::string_view id : kIdNames) {
    for (std::size_t field = 0; field < header.size(); ++field) {
      if (Lowercase(TrimBlanks(header[field])) == id) return field;
    }
  }
  return std::nullopt;
}

std::optional<SheetColumns> ReadHeader(std::span<const std::string_view> header, long line,
                                       Diagnostics& diagnostics) {
  SheetColumns columns;
  // Indexed by TestId's value, as kTestNames is, with one empty field list per question so that a
  // question number maps straight to its slot.
  std::array<Found, kAllTests.size()> found;
  for (const TestNames& names : kTestNames) {
    found[static_cast<std::size_t>(names.test)].question_fields.resize(
        static_cast<std::size_t>(QuestionCount(names.test)));
  }
  // Diagnostics may already hold entries from elsewhere; only those added from here on make the
  // header fail.
  const std::size_t errors_before = diagnostics.count();

  for (std::size_t field = 0; field < header.size(); ++field) {
    const std::string_view name = TrimBlanks(header[field]);
    columns.names.emplace_back(name);
    const std::string lower = Lowercase(name);
    for (const TestNames& names : kTestNames) {
      // A name equal to a test's code, such as "english", marks the one-column form.
      if (lower == CodeOf(names.test)) {
        found[static_cast<std::size_t>(names.test)].test_fields.push_back(field);
      }
    }
    if (const auto column = ParseQuestionColumn(lower)) {
      const TestNames& names = NamesOf(column->test);
      // Reported with the header's own spelling but not stored, as there is no slot for it.
      if (column->question == 0) {
        diagnostics.Add({line, std::string(name),
                         std::string(names.title) + " has no such question; its columns are " +
                             AllQuestions(names)});
      } else {
        // Question n goes to slot n - 1; a second field for the same question is kept too, for
        // CheckTest to report.
        found[static_cast<std::size_t>(column->test)]
            .question_fields[static_cast<std::size_t>(column->question - 1)]
            .push_back(field);
      }
    }
  }

  const bool any_answers = std::ranges::any_of(found, [](const Found& test) {
    return !test.test_fields.empty() ||
           std::ranges::any_of(test.question_fields, [](const auto& f) { return !f.empty(); });
  });
  // With no answer columns at all, one message naming every accepted form stands in for the
  // separate message CheckTest would write for each test.
  if (!any_answers) {
    diagnostics.Add({line, "", "the header names no answer columns; it needs " + EveryAnswerColumn()});
    return std::nullopt;
  }
  for (const TestNames& names : kTestNames) {
    const auto i = static_cast<std::size_t>(names.test);
    CheckTest(names, found[i], columns, line, columns.tests[i], diagnostics);
  }
  // The raw header is passed, as IdField trims and lowercases each name itself.
  columns.id_field = IdField(header);
  if (diagnostics.count() > errors_before) return std::nullopt;
  return columns;
}

}  // namespace vantor::classfile
