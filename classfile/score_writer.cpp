/*
 * Writes scored sheets as CSV or JSON into a caller's string. MakeScoreWriter picks the writer;
 * the caller then calls Begin once, Add once per sheet and End once. The CSV writer emits a header
 * and then one row per sheet, giving the raw, scale and percent of each results row. The JSON
 * writer builds an array of objects that also carry the next score aimed at, and the missed and
 * omitted questions per test. It remembers whether any sheet has been written so that it can place
 * commas and the closing bracket.
 */
#include "classfile/score_writer.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "classfile/test_names.h"

namespace vantor::classfile {
namespace {

// Twelve characters hold a 32-bit int with its sign; the number is appended up to where to_chars
// stopped.
std::string& AppendNumber(std::string& out, int number) {
  char digits[12];
  const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
  return out.append(digits, end);
}

class CsvWriter final : public ScoreWriter {
 public:
  void Begin(std::string& out) override {
    out += "id";
    for (const RowCode& row : kRowCodes) {
      // The composite row gets no raw column, and Add writes a raw number only where a row has
      // one; the two must agree, or the cells shift under the header.
      if (row.row != ReportRow::Composite) (out += ',').append(row.code) += "_raw";
      (out += ',').append(row.code);
      (out += ',').append(row.code) += "_pct";
    }
    out += "\r\n";
  }

  void Add(const ScoredSheet& sheet, std::string& out) override {
    AppendId(sheet.id, out);
    // The numbers go into a buffer of their own first, as growing `out` by the character costs
    // a check each time.
    char numbers[std::size(kRowCodes) * 3 * 7 + 2];
    // The buffer has room for three numbers per results row, each a comma and up to six
    // characters, plus the CR LF. Each number is given six characters to write into.
    char* end = numbers;
    const auto append = [&end](int number) {
      *end++ = ',';
      end = std::to_chars(end, end + 6, number).ptr;
    };
    for (const RowResult& row : sheet.results) {
      if (row.raw) append(*row.raw);
      append(row.scale);
      append(row.percent);
    }
    *end++ = '\r';
    *end++ = '\n';
    out.append(numbers, end);
  }

  void End(std::string&) override {}

 private:
  // A spreadsheet runs a cell that starts like a formula; an apostrophe keeps it text.
  static void AppendId(std::string_view id, std::string& out) {
    // An id starting with =, +, -, @, a tab or a CR gets a leading apostrophe, so "=SUM(A1)" is
    // written '=SUM(A1).
    const bool formula =
        !id.empty() && std::string_view("=+-@\t\r").find(id[0]) != std::string_view::npos;
    // A comma, quote or line end makes the cell quoted, with every quote doubled: a"b becomes
    // "a""b". Any apostrophe goes inside the quotes.
    const bool quoted = id.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quoted) out += '"';
    if (formula) out += '\'';
    for (const char c : id) {
      if (c == '"') out += '"';
      out += c;
    }
    if (quoted) out += '"';
  }
};

class JsonWriter final : public ScoreWriter {
 public:
  void Begin(std::string& out) override { out += '['; }

  void Add(const ScoredSheet& sheet, std::string& out) override {
    // Every sheet after the first starts with a comma, so the array never ends in a trailing
    // comma.
    out += first_ ? "\n" : ",\n";
    first_ = false;
    out += "{\"id\":";
    AppendString(sheet.id, out);
    out += ",\"rows\":{";
    for (const RowCode& code : kRowCodes) {
      const RowResult& row = sheet.results[Index(code.row)];
      // No comma goes before English, so the object is well formed only while English comes first
      // in kRowCodes.
      if (code.row != ReportRow::English) out += ',';
      AppendString(code.code, out);
      out += ":{";
      // raw is written only where the row has one; its trailing comma sets up the "scale" field
      // that follows.
      if (row.raw) AppendNumber(out += "\"raw\":", *row.raw) += ',';
      AppendNumber(out += "\"scale\":", row.scale);
      AppendNumber(out += ",\"percent\":", row.percent);
      AppendNumber(out += ",\"more\":", row.next.more);
      AppendNumber(out += ",\"next\":", row.next.score);
      // Only the composite row lists the tests of row.next.
      if (code.row == ReportRow::Composite) {
        out += ",\"tests\":[";
        for (std::size_t i = 0; i < row.next.tests.size(); ++i) {
          if (i > 0) out += ',';
          AppendString(CodeOf(row.next.tests[i]), out);
        }
        out += ']';
      }
      out += '}';
    }
    out += '}';
    AppendQuestions("missed", sheet.questions.missed, out);
    AppendQuestions("omitted", sheet.questions.omitted, out);
    out += '}';
  }

  // With no sheet the output is []; otherwise the last object is closed on a line of its own.
  void End(std::string& out) override { out += first_ ? "]\n" : "\n]\n"; }

 private:
  static void AppendString(std::string_view text, std::string& out) {
    out += '"';
    for (const char c : text) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
          } else {
            out += c;
          }
      }
    }
    out += '"';
  }

  static void AppendQuestions(std::string_view key,
                              const std::array<std::vector<int>, kAllTests.size()>& lists,
                              std::string& out) {
    out += ',';
    AppendString(key, out);
    out += ":{";
    for (TestId test : kAllTests) {
      // Every test gets a key, with an empty list where it has no questions.
      if (test != kAllTests.front()) out += ',';
      AppendString(CodeOf(test), out);
      out += ":[";
      const auto& list = lists[static_cast<std::size_t>(test)];
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        AppendNumber(out, list[i]);
      }
      out += ']';
    }
    out += '}';
  }

  bool first_ = true;
};

}  // namespace

std::unique_ptr<ScoreWriter> MakeScoreWriter(OutputFormat format) {
  // Any format other than Json gets the CSV writer.
  if (format == OutputFormat::Json) return std::make_unique<JsonWriter>();
  return std::make_unique<CsvWriter>();
}

}  // namespace vantor::classfile
