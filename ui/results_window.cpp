/*
 * Builds the results dialog from the shared layout and fills it from a score sheet. Load
 * constructs the window, and the constructor lays out the client area, the table and the two
 * buttons. ShowReport then evaluates the sheet's counters into results_ and writes each row's
 * labels, bar and accessible text. AddTable fills the label and bar arrays that ShowReport writes
 * to, so ShowReport must run after construction. Print paints results_ again through
 * PaintResultsTable, so the page shows what the window last showed.
 */
#include "ui/results_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/evaluation.h"
#include "core/word_list.h"
#include "platform/client_area.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/percent_bar.h"
#include "platform/printing.h"
#include "ui/results_layout.h"
#include "ui/results_page.h"

namespace vantor {
namespace {

using namespace results_layout;

// The client area, and where its top-left corner lies on the screen.
constexpr platform::TwipsRect kClient = {2760, 3756, 5796, 4260};

constexpr platform::ButtonSpec kPrintButton = {"cmdPrint", "&Print", {1553, 3840, 1215, 375}};
constexpr platform::ButtonSpec kCloseButton = {"cmdClose", "&Close", {2873, 3840, 1215, 375}};

constexpr const char* kPrintTitle = "Print Results";

// Indexed("lblSS", 3) gives "lblSS_3", one object name for each row's control.
QString Indexed(const char* array, std::size_t index) {
  return QString("%1_%2").arg(array).arg(index);
}

// The tests by their row captions: "A", "A or B", "A, B or C".
QString TestList(const std::vector<TestId>& tests) {
  // Each test is named by its row caption from kRows, so a test reads the same here as in the
  // table.
  std::vector<std::string> captions;
  for (const TestId test : tests) captions.push_back(TestCaption(test).toStdString());
  return QString::fromStdString(WordList(captions, " or "));
}

}  // namespace

// With more 1, no tests and score 22, this gives "1 more correct answer gives 22". With more 3,
// English and Math, and score 24, it gives "3 more correct answers in English or Mathematics: a
// Composite of 24". Every branch returns non-empty text.
QString NextScoreText(const NextScore& next) {
  if (!next.reachable()) return "No higher score";
  const bool one = next.more == 1;
  const QString answers = QString("%1 more correct answer%2").arg(next.more).arg(one ? "" : "s");
  if (next.tests.empty()) {
    return QString("%1 %2 %3").arg(answers, one ? "gives" : "give").arg(next.score);
  }
  return QString("%1 in %2: a Composite of %3").arg(answers, TestList(next.tests)).arg(next.score);
}

// The window has no parent and deletes itself on close (WA_DeleteOnClose), so the returned pointer
// is valid only until the window closes.
ResultsWindow* ResultsWindow::Load(const ScoreSheet& sheet, platform::PrintService& printing) {
  auto* window = new ResultsWindow(printing);
  window->ShowReport(sheet);
  return window;
}

// CustomizeWindowHint drops the default frame buttons and keeps only the title bar and the close
// button that are named here.
ResultsWindow::ResultsWindow(platform::PrintService& printing)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      printing_(printing) {
  setObjectName("frmResults");
  setWindowTitle("Test Results");
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget* client =
      platform::AddClientArea(*this, platform::ToPixels(kClient.width, kClient.height));
  platform::PlaceOnScreen(*this, kClient.left, kClient.top);
  platform::UseDesignFont(*this);

  AddTable(client);

  // Print comes first in the tab order and has the focus, so Enter prints; Esc closes.
  QPushButton* print = platform::AddButton(client, kPrintButton);
  QPushButton* close = platform::AddButton(client, kCloseButton);
  close->setDefault(true);
  connect(print, &QPushButton::clicked, this, &ResultsWindow::Print);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  print->setFocus();
}

// Row i of kRows fills slot i of each array. This matches Index(row) in ShowReport only because
// kRows is asserted to be in ReportRow order. The "---" texts and the full-width bars stand until
// ShowReport runs.
void ResultsWindow::AddTable(QWidget* client) {
  auto* table = new QWidget(client);
  table->setObjectName("Picture1");
  platform::Place(*table, kTable);

  for (const HeaderSpec& header : kHeaders) {
    platform::AddLabel(table, header.name, header.caption, header.left, 0, HeaderFont());
  }
  for (const LineSpec& line : kLines) {
    platform::AddLine(table, line.name, line.x1, line.y1, line.x2, line.y2, line.pixels);
  }
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const RowSpec& row = kRows[i];
    const QFont font = FontOf(row.font);
    captions_[i] = platform::AddLabel(table, row.name, row.caption, row.left, row.top, font);
    scale_scores_[i] =
        platform::AddLabel(table, Indexed("lblSS", i), "---", kScaleLeft, row.top, font);
    percents_[i] =
        platform::AddLabel(table, Indexed("lblPAB", i), "---", kPercentLeft, row.top, font);
  }
  // The white tracks first, so that every bar lies above its own.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    platform::AddBox(table, Indexed("pctPBack", i), platform::ToPixels(BarRect(kRows[i], 100)),
                     Qt::white, true);
  }
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    bars_[i] = new platform::PercentBar(table, Indexed("pctPBar", i), ColourOf(kRows[i].bar));
    bars_[i]->setGeometry(platform::ToPixels(BarRect(kRows[i], 100)));
    bars_[i]->setAccessibleName(kRows[i].caption);
  }
}

void ResultsWindow::ShowReport(const ScoreSheet& sheet) {
  // Evaluate takes the counters as they are now; later ticks don't reach this window or its
  // printout.
  results_ = Evaluate(sheet.counters());
  for (ReportRow row : kReportRows) {
    const std::size_t i = Index(row);
    const RowResult& result = results_[i];
    scale_scores_[i]->setText(ScaleText(result));
    scale_scores_[i]->adjustSize();
    percents_[i]->setText(PercentText(result));
    percents_[i]->adjustSize();
    bars_[i]->setPercent(result.percent);
    bars_[i]->setGeometry(platform::ToPixels(BarRect(kRows[i], result.percent)));
    // What the next higher score costs, for the pointer and for a screen reader alike.
    const QString cost = NextScoreText(result.next);
    captions_[i]->setToolTip(cost);
    captions_[i]->setAccessibleDescription(cost);
    // A screen reader reads a caption's name, not its description, in the flow of the table:
    // the row and its cost are one sentence.
    captions_[i]->setAccessibleName(QString("%1: scale score %2, %3 percent at or below; %4")
                                        .arg(kRows[i].caption)
                                        .arg(result.scale)
                                        .arg(result.percent)
                                        .arg(cost.front().toLower() + cost.mid(1)));
  }
}

// A null printer means none was chosen, and nothing prints. A failed PrintPage warns under the
// same title.
void ResultsWindow::Print() {
  QPrinter* printer = printing_.ChoosePrinter(this, kPrintTitle);
  if (printer == nullptr) return;
  const auto page = [this](QPainter& painter) { PaintResultsTable(painter, results_); };
  if (!platform::PrintPage(page, *printer)) {
    printing_.WarnNotPrinted(this, kPrintTitle, "The results were not printed.");
  }
}

}  // namespace vantor
