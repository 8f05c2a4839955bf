#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "classfile/class_tally.h"
#include "core/answer_letters.h"
#include "core/evaluation.h"
#include "core/missed_questions.h"
#include "core/score_sheet.h"
#include "platform/application.h"
#include "platform/printing.h"
#include "ui/class_summary_page.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"
#include "ui/student_report.h"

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

// A printer dialog that chooses a PDF file at once, as a user printing to a file does.
class PdfFilePrinting final : public platform::PrintService {
 public:
  PdfFilePrinting() {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(folder_.filePath("results.pdf"));
  }
  QPrinter* ChoosePrinter(QWidget*, const QString&) override { return &printer_; }
  void WarnNotPrinted(QWidget*, const QString&, const QString&) override { failed = true; }

  bool failed = false;

 private:
  QTemporaryDir folder_;
  QPrinter printer_{QPrinter::HighResolution};
};

// Print from the results window into a PDF file: the page painted, written and closed.
void BM_PrintResultsToPdfFile(benchmark::State& state) {
  ScoreSheet sheet = EveryQuestionTicked();
  PdfFilePrinting printing;
  std::unique_ptr<ResultsWindow> window(ResultsWindow::Load(sheet, printing));
  auto* print = window->findChild<QPushButton*>("cmdPrint");
  for (auto _ : state) print->click();
  if (printing.failed) state.SkipWithError("the page was not printed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintResultsToPdfFile)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray SampleStudentReport() {
  static const Evaluation results = Evaluate(EveryQuestionTicked().counters());
  static const MissedQuestions questions = [] {
    MissedQuestions some;
    some.missed[0] = {3, 7, 12, 18, 25, 31, 44, 52, 60, 71};
    some.omitted[1] = {58, 59, 60};
    return some;
  }();
  return StudentReportPdf("S-1042", results, questions, QPageSize(QPageSize::A4));
}

// One student's page as PDF, as the command-line scorer writes it for each sheet.
void BM_StudentReportPdf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SampleStudentReport());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StudentReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// A class of 2,000 sheets whose stronger students answer more correctly, so that the summary's
// figures have the digits a real class gives them.
classfile::ClassSummary SampleClassSummary() {
  std::mt19937 random(24);
  std::uniform_real_distribution<double> uniform(0, 1);
  classfile::ClassTally tally;
  for (int s = 0; s < 2000; ++s) {
    const double ability = uniform(random);
    classfile::ScoredSheet sheet;
    for (TestId test : kAllTests) {
      int raw = 0;
      for (int q = 1; q <= QuestionCount(test); ++q) {
        const std::string_view offered = OfferedLetters(test, q);
        const std::string_view correct = CorrectLetters(test, q);
        const double draw = uniform(random);
        const char letter =
            draw < 0.25 + 0.7 * ability ? correct.front() : offered[random() % offered.size()];
        raw += correct.find(letter) != std::string_view::npos;
        sheet.responses[static_cast<std::size_t>(test)][static_cast<std::size_t>(q - 1)] =
            draw > 0.98 ? classfile::Response::Blank
                        : classfile::LetterResponse(classfile::kResponseLetters.find(letter));
      }
      RowResult& row = sheet.results[Index(RowOf(test))];
      row.raw = static_cast<std::int16_t>(raw);
      row.scale = static_cast<std::int16_t>(1 + 35 * raw / QuestionCount(test));
    }
    sheet.results[Index(ReportRow::Composite)].scale =
        static_cast<std::int16_t>(1 + static_cast<int>(35 * ability));
    tally.Add(classfile::TalliedSheet(sheet));
  }
  return tally.Summary("class.csv");
}

// The class summary's seven pages as PDF, as the command-line scorer draws them after the last
// sheet: with the fonts already loaded, as its drawing thread loads them while the sheets are
// scored.
void BM_ClassSummaryPdf(benchmark::State& state) {
  static const classfile::ClassSummary summary = SampleClassSummary();
  const QPageSize paper(QPageSize::A4);
  PrepareClassSummaryFonts(paper);
  for (auto _ : state) benchmark::DoNotOptimize(ClassSummaryPdf(summary, paper));
}
BENCHMARK(BM_ClassSummaryPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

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
