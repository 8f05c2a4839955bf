#include "ui/results_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/evaluation.h"
#include "platform/client_area.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/percent_bar.h"
#include "platform/printing.h"

namespace vantor {
namespace {

// The client area, and where its top-left corner lies on the screen.
constexpr platform::TwipsRect kClient = {2760, 3756, 5796, 4260};
// Picture1, the table without the button row.
constexpr platform::TwipsRect kTable = {0, 0, 5772, 3750};

const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

struct HeaderSpec {
  const char* name;
  const char* caption;
  double left;
};
constexpr HeaderSpec kHeaders[] = {
    {"Label1",  "Test",          0},
    {"Label14", "Scale Score",   2520},
    {"Label26", "% At or Below", 3720},
};

struct LineSpec {
  const char* name;
  double x1, y1, x2, y2;
  int pixels;
};
constexpr LineSpec kLines[] = {
    {"Line1", 0,    240,  5640, 240,  1},  // under the headers
    {"Line2", 0,    3360, 5640, 3360, 2},  // above the Composite
    {"Line3", 2400, 0,    2400, 3720, 1},  // captions | scale scores
    {"Line4", 3600, 0,    3600, 3720, 1},  // scale scores | percents
};

using enum ReportRow;

enum class RowFont { Regular, Bold, LargeBold };
enum class BarColour { Blue, Red };

struct RowSpec {
  ReportRow row;
  const char* name;
  const char* caption;
  double left;
  double top;
  RowFont font;
  BarColour bar;
  double bar_height;
};
// In ReportRow order: tests and the Composite at the left edge in bold with blue bars, their
// subscore areas indented in regular text with red bars.
constexpr RowSpec kRows[] = {
    {English,   "Label2",  "English",                      0,   360,  RowFont::Bold,      BarColour::Blue, 132},
    {UM,        "Label4",  "Usage/Mechanics",              120, 600,  RowFont::Regular,   BarColour::Red,  132},
    {RH,        "Label5",  "Rhetorical Skills",            120, 840,  RowFont::Regular,   BarColour::Red,  132},
    {Math,      "Label3",  "Mathematics",                  0,   1200, RowFont::Bold,      BarColour::Blue, 132},
    {EA,        "Label6",  "Pre-Algebra/Elem Algebra",     120, 1440, RowFont::Regular,   BarColour::Red,  132},
    {AG,        "Label7",  "Inter Algebra/Coord Geometry", 120, 1680, RowFont::Regular,   BarColour::Red,  132},
    {GT,        "Label8",  "Plane Geometry/Trigonometry",  120, 1920, RowFont::Regular,   BarColour::Red,  132},
    {Reading,   "Label9",  "Reading",                      0,   2280, RowFont::Bold,      BarColour::Blue, 132},
    {SS,        "Label10", "Social Studies/Sciences",      120, 2520, RowFont::Regular,   BarColour::Red,  132},
    {AL,        "Label11", "Arts/Literature",              120, 2760, RowFont::Regular,   BarColour::Red,  132},
    {Science,   "Label12", "Science Reasoning",            0,   3120, RowFont::Bold,      BarColour::Blue, 132},
    {Composite, "Label13", "Composite",                    0,   3480, RowFont::LargeBold, BarColour::Blue, 252},
};
static_assert(NamesRowsInOrder(kRows, &RowSpec::row));

constexpr double kScaleLeft = 2520;
constexpr double kPercentLeft = 3720;
constexpr double kBarLeft = 4200;
constexpr double kBarWidth = 1492;  // the whole track: 100%

constexpr platform::ButtonSpec kPrintButton = {"cmdPrint", "&Print", {1553, 3840, 1215, 375}};
constexpr platform::ButtonSpec kCloseButton = {"cmdClose", "&Close", {2873, 3840, 1215, 375}};

constexpr const char* kPrintTitle = "Print Results";

QFont FontOf(RowFont font) {
  switch (font) {
    case RowFont::Regular: return {};
    case RowFont::Bold: return platform::DesignFont(platform::kSmallPoints, true);
    case RowFont::LargeBold: return platform::DesignFont(platform::kLargePoints, true);
  }
  return {};
}

// A bar of `percent` of the full track, which is itself the bar of 100%.
QRect BarRect(const RowSpec& row, double percent) {
  return platform::ToPixels({kBarLeft, row.top, percent / 100.0 * kBarWidth, row.bar_height});
}

QString Indexed(const char* array, std::size_t index) {
  return QString("%1_%2").arg(array).arg(index);
}

// The tests by their row captions: "A", "A or B", "A, B or C".
QString TestList(const std::vector<TestId>& tests) {
  QString list;
  for (std::size_t i = 0; i < tests.size(); ++i) {
    if (i > 0) list += i + 1 == tests.size() ? " or " : ", ";
    list += kRows[Index(RowOf(tests[i]))].caption;
  }
  return list;
}

}  // namespace

QString NextScoreText(const NextScore& next) {
  if (!next.reachable()) return "No higher score";
  const bool one = next.more == 1;
  const QString answers = QString("%1 more correct answer%2").arg(next.more).arg(one ? "" : "s");
  if (next.tests.empty()) {
    return QString("%1 %2 %3").arg(answers, one ? "gives" : "give").arg(next.score);
  }
  return QString("%1 in %2: a Composite of %3").arg(answers, TestList(next.tests)).arg(next.score);
}

ResultsWindow* ResultsWindow::Load(const ScoreSheet& sheet, platform::PrintService& printing) {
  auto* window = new ResultsWindow(printing);
  window->ShowReport(sheet);
  return window;
}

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

void ResultsWindow::AddTable(QWidget* client) {
  table_ = new QWidget(client);
  table_->setObjectName("Picture1");
  platform::Place(*table_, kTable);

  const QFont header_font = platform::DesignFont(platform::kSmallPoints, true);
  for (const HeaderSpec& header : kHeaders) {
    platform::AddLabel(table_, header.name, header.caption, header.left, 0, header_font);
  }
  for (const LineSpec& line : kLines) {
    platform::AddLine(table_, line.name, line.x1, line.y1, line.x2, line.y2, line.pixels);
  }
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const RowSpec& row = kRows[i];
    const QFont font = FontOf(row.font);
    captions_[i] = platform::AddLabel(table_, row.name, row.caption, row.left, row.top, font);
    scale_scores_[i] =
        platform::AddLabel(table_, Indexed("lblSS", i), "---", kScaleLeft, row.top, font);
    percents_[i] =
        platform::AddLabel(table_, Indexed("lblPAB", i), "---", kPercentLeft, row.top, font);
  }
  // The white tracks first, so that every bar lies above its own.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    platform::AddBox(table_, Indexed("pctPBack", i), BarRect(kRows[i], 100), Qt::white, true);
  }
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const QColor colour = kRows[i].bar == BarColour::Blue ? kBlue : kRed;
    bars_[i] = new platform::PercentBar(table_, Indexed("pctPBar", i), colour);
    bars_[i]->setGeometry(BarRect(kRows[i], 100));
    bars_[i]->setAccessibleName(kRows[i].caption);
  }
}

void ResultsWindow::ShowReport(const ScoreSheet& sheet) {
  const Evaluation results = Evaluate(sheet.counters());
  for (ReportRow row : kReportRows) {
    const std::size_t i = Index(row);
    const RowResult& result = results[i];
    scale_scores_[i]->setText(QString::number(result.scale));
    scale_scores_[i]->adjustSize();
    percents_[i]->setText(QString::number(result.percent) + "%");
    percents_[i]->adjustSize();
    bars_[i]->setPercent(result.percent);
    bars_[i]->setGeometry(BarRect(kRows[i], result.percent));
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

void ResultsWindow::Print() {
  QPrinter* printer = printing_.ChoosePrinter(this, kPrintTitle);
  if (printer == nullptr) return;
  if (!platform::PrintContents(*table_, *printer)) {
    printing_.WarnNotPrinted(this, kPrintTitle, "The results were not printed.");
  }
}

}  // namespace vantor
