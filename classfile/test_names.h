#pragma once

#include <string>
#include <string_view>

#include "core/next_score.h"
#include "core/question_areas.h"
#include "core/report_row.h"
#include "core/row_sources.h"
#include "core/test_id.h"

namespace vantor::classfile {

// How a class file and the scorer's output name the tests and the results rows.
struct TestNames {
  TestId test;
  char prefix;             // of its question columns: E for E1 to E75
  std::string_view title;  // in messages
};

inline constexpr TestNames kTestNames[] = {
    {TestId::English, 'E', "English"},
    {TestId::Math,    'M', "Mathematics"},
    {TestId::Reading, 'R', "Reading"},
    {TestId::Science, 'S', "Science"},
};

static_assert([] {
  for (std::size_t i = 0; i < kAllTests.size(); ++i) {
    if (kTestNames[i].test != kAllTests[i]) return false;
  }
  return std::size(kTestNames) == kAllTests.size();
}());

inline constexpr const TestNames& NamesOf(TestId test) {
  return kTestNames[static_cast<std::size_t>(test)];
}

// A question as its column names it: "E12" for English question 12.
inline std::string QuestionLabel(TestId test, int question) {
  return NamesOf(test).prefix + std::to_string(question);
}

struct RowCode {
  ReportRow row;
  std::string_view code;
};

// Output columns and JSON keys; a test's code also names its one-column answer form.
inline constexpr RowCode kRowCodes[] = {
    {ReportRow::English, "english"}, {ReportRow::UM,      "um"},
    {ReportRow::RH,      "rh"},      {ReportRow::Math,    "math"},
    {ReportRow::EA,      "ea"},      {ReportRow::AG,      "ag"},
    {ReportRow::GT,      "gt"},      {ReportRow::Reading, "reading"},
    {ReportRow::SS,      "ss"},      {ReportRow::AL,      "al"},
    {ReportRow::Science, "science"}, {ReportRow::Composite, "composite"},
};
static_assert(NamesRowsInOrder(kRowCodes, &RowCode::row));

inline constexpr std::string_view CodeOf(ReportRow row) { return kRowCodes[Index(row)].code; }

inline std::string_view CodeOf(TestId test) { return CodeOf(RowOf(test)); }

inline constexpr std::string_view CodeOf(SubscoreArea area) { return CodeOf(RowOf(area)); }

}  // namespace vantor::classfile
