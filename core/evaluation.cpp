/*
 * Builds the results table: the report's scale scores, percents filled into that report, next
 * scores, and raw counts.
 */
#include "core/evaluation.h"

#include "core/norms_tables.h"
#include "core/row_sources.h"
#include "core/score_report.h"

namespace vantor {

Evaluation Evaluate(const CorrectCounters& counters) {
  ScoreReport report = BuildScoreReport(counters);
  // Reads the scores that BuildScoreReport just filled, so it must come after it.
  ComputePercents(report);
  NextScores next = FindNextScores(counters);

  Evaluation rows;
  for (ReportRow row : kReportRows) {
    RowResult& result = rows[Index(row)];
    result.scale = ScoreOf(report, row);
    result.percent = PercentOf(report, row);
    result.next = std::move(next[Index(row)]);
  }
  // Rows that no RowSource names keep raw empty.
  for (const RowSource& source : kRowSources) rows[Index(source.row)].raw = RawOf(counters, source);
  return rows;
}

}  // namespace vantor
