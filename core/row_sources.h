#pragma once

#include <cstdint>
#include <optional>

#include "core/question_areas.h"
#include "core/report_row.h"
#include "core/score_sheet.h"
#include "core/test_id.h"

namespace vantor {

// Where a results row's raw score comes from: a test's total, or one of its areas.
struct RowSource {
  ReportRow row;
  TestId test;
  std::optional<SubscoreArea> area;  // none: the whole test
};

// Every row but the Composite, which has no raw score of its own.
inline constexpr RowSource kRowSources[] = {
    {ReportRow::English, TestId::English, std::nullopt},
    {ReportRow::UM,      TestId::English, SubscoreArea::UM},
    {ReportRow::RH,      TestId::English, SubscoreArea::RH},
    {ReportRow::Math,    TestId::Math,    std::nullopt},
    {ReportRow::EA,      TestId::Math,    SubscoreArea::EA},
    {ReportRow::AG,      TestId::Math,    SubscoreArea::AG},
    {ReportRow::GT,      TestId::Math,    SubscoreArea::GT},
    {ReportRow::Reading, TestId::Reading, std::nullopt},
    {ReportRow::SS,      TestId::Reading, SubscoreArea::SS},
    {ReportRow::AL,      TestId::Reading, SubscoreArea::AL},
    {ReportRow::Science, TestId::Science, std::nullopt},
};
static_assert(NamesRowsInOrder(kRowSources, &RowSource::row, /*with_composite=*/false));

// The results row of a subscore area.
constexpr ReportRow RowOf(SubscoreArea area) {
  for (const RowSource& source : kRowSources) {
    if (source.area == area) return source.row;
  }
  return ReportRow::Composite;  // never: every area has its row
}

inline std::int16_t RawOf(const CorrectCounters& counters, const RowSource& source) {
  return source.area ? counters.*CorrectCounters::CounterOf(source.area)
                     : counters.TotalOf(source.test);
}

}  // namespace vantor
