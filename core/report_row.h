#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace vantor {

// The rows of the results table, in display order: four tests with their subscore areas, then
// the Composite.
enum class ReportRow { English, UM, RH, Math, EA, AG, GT, Reading, SS, AL, Science, Composite };

inline constexpr std::array kReportRows{
    ReportRow::English, ReportRow::UM,      ReportRow::RH, ReportRow::Math,
    ReportRow::EA,      ReportRow::AG,      ReportRow::GT, ReportRow::Reading,
    ReportRow::SS,      ReportRow::AL,      ReportRow::Science, ReportRow::Composite};

constexpr std::size_t Index(ReportRow row) { return static_cast<std::size_t>(row); }

static_assert(kReportRows.size() == Index(ReportRow::Composite) + 1);
static_assert(kReportRows.back() == ReportRow::Composite);

// Tables indexed by Index(row) check this in a static_assert, so that a missing, extra or
// misplaced entry stops the build: true when `table` names the results rows in display order,
// through `row_of`. A table without the Composite stops one row short.
template <typename Table, typename RowOf>
constexpr bool NamesRowsInOrder(const Table& table, RowOf row_of, bool with_composite = true) {
  const std::size_t rows = kReportRows.size() - (with_composite ? 0 : 1);
  if (std::size(table) != rows) return false;
  for (std::size_t i = 0; i < rows; ++i) {
    if (std::invoke(row_of, table[i]) != kReportRows[i]) return false;
  }
  return true;
}

}  // namespace vantor
