#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <memory>

#include "core/score_sheet.h"
#include "platform/application.h"
#include "platform/printing.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"

namespace vantor {
namespace {

ScoreSheet EveryQuestionTicked() {
  ScoreSheet sheet;
  for (TestId test : kAllTests) MarkQuestions(sheet, test, [](int) { return true; });
  return sheet;
}

// Create, load (show, then restore all 75 ticks) and paint the English window.
void BM_OpenEnglishWithEveryTick(benchmark::State& state) {
  ScoreSheet sheet = EveryQuestionTicked();
  for (auto _ : state) {
    std::unique_ptr<SectionWindow> window(SectionWindow::Load(kEnglishConfig, sheet));
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_OpenEnglishWithEveryTick)->Unit(benchmark::kMillisecond);

// One tick, through the click handler, until the counts are rewritten.
void BM_TickOneQuestion(benchmark::State& state) {
  ScoreSheet sheet;
  std::unique_ptr<SectionWindow> window(SectionWindow::Load(kEnglishConfig, sheet));
  QCheckBox* box = window->findChild<QCheckBox*>("chkQuestion_0");
  const QLabel* total = window->findChild<QLabel*>("lblTotalCorrect");
  for (auto _ : state) {
    box->toggle();
    benchmark::DoNotOptimize(total->text());
  }
}
BENCHMARK(BM_TickOneQuestion)->Unit(benchmark::kMicrosecond);

// Create and load the results window, then show and paint it.
void BM_OpenResults(benchmark::State& state) {
  ScoreSheet sheet = EveryQuestionTicked();
  platform::QtPrintService printing;
  for (auto _ : state) {
    std::unique_ptr<ResultsWindow> window(ResultsWindow::Load(sheet, printing));
    window->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_OpenResults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vantor::platform::PrepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
