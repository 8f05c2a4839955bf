#include <benchmark/benchmark.h>

#include "core/evaluation.h"
#include "core/next_score.h"
#include "core/norms_tables.h"
#include "core/score_report.h"
#include "core/score_sheet.h"

namespace vantor {
namespace {

ScoreSheet HalfTickedSheet() {
  ScoreSheet sheet;
  for (TestId test : kAllTests) MarkQuestions(sheet, test, [](int q) { return q % 2 == 1; });
  return sheet;
}

void BM_ScoreReport(benchmark::State& state) {
  const ScoreSheet sheet = HalfTickedSheet();
  for (auto _ : state) {
    ScoreReport report = BuildScoreReport(sheet);
    ComputePercents(report);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_ScoreReport);

// Every row's next score, as the results window asks for them at each opening.
void BM_NextScores(benchmark::State& state) {
  const ScoreSheet sheet = HalfTickedSheet();
  for (auto _ : state) {
    NextScores next = FindNextScores(sheet.counters());
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(BM_NextScores)->Repetitions(10)->ReportAggregatesOnly(true);

// The whole results table of one sheet: what vantor-score asks for every sheet of a class.
void BM_Evaluate(benchmark::State& state) {
  const ScoreSheet sheet = HalfTickedSheet();
  for (auto _ : state) {
    Evaluation rows = Evaluate(sheet.counters());
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_Evaluate)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_RecountEnglish(benchmark::State& state) {
  ScoreSheet sheet = HalfTickedSheet();
  for (auto _ : state) {
    sheet.Recount(TestId::English);
    benchmark::DoNotOptimize(sheet.counters());
  }
}
BENCHMARK(BM_RecountEnglish);

}  // namespace
}  // namespace vantor
