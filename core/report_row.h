#pragma once

#include <array>

namespace vantor {

// The rows of the results table, in display order: four tests with their subscore areas, then
// the Composite.
enum class ReportRow { English, UM, RH, Math, EA, AG, GT, Reading, SS, AL, Science, Composite };

inline constexpr std::array kReportRows{
    ReportRow::English, ReportRow::UM,      ReportRow::RH, ReportRow::Math,
    ReportRow::EA,      ReportRow::AG,      ReportRow::GT, ReportRow::Reading,
    ReportRow::SS,      ReportRow::AL,      ReportRow::Science, ReportRow::Composite};

constexpr std::size_t Index(ReportRow row) { return static_cast<std::size_t>(row); }

}  // namespace vantor
