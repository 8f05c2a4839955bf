#include "ui/student_report.h"

#include <QPainter>
#include <QPageLayout>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "platform/fonts.h"
#include "platform/printing.h"
#include "platform/twips.h"
#include "ui/results_layout.h"
#include "ui/results_page.h"

namespace vantor {
namespace {

constexpr double kMarginInches = 1;

constexpr double kHeadingPoints = 14;
// A longer id is cut short with an ellipsis, so that the table always fits below it.
constexpr int kHeadingLines = 8;
constexpr int kAnyNumberOfLines = std::numeric_limits<int>::max();

constexpr double kGapBelowHeading = 240;
constexpr double kGapBelowTable = 480;
constexpr double kGapBetweenTests = 120;
constexpr double kGapAfterName = 120;
// The questions of a test start where the table's scale scores do.
constexpr double kListLeft = results_layout::kScaleLeft;

// Draws `text` with its top-left corner at `at`, in lines no wider than `width`, broken between
// words where possible and anywhere where not; at most `max_lines` of them, the last ending in an
// ellipsis when the text goes on. The height drawn.
double DrawWrapped(QPainter& painter, const QFont& font, const QString& text, QPointF at,
                   double width, int max_lines) {
  QTextLayout layout(text, font, painter.device());
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double height = 0;
  bool cut = false;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition({0, height});
    height += line.height();
    if (layout.lineCount() == max_lines) {
      cut = line.textStart() + line.textLength() < text.size();
      break;
    }
  }
  layout.endLayout();
  const int whole_lines = layout.lineCount() - (cut ? 1 : 0);
  for (int i = 0; i < whole_lines; ++i) layout.lineAt(i).draw(&painter, at);
  if (cut) {
    const QTextLine last = layout.lineAt(whole_lines);
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(at + QPointF(0, last.y() + last.ascent()),
                     metrics.elidedText(text.mid(last.textStart()), Qt::ElideRight, width));
  }
  return height;
}

QString NumberList(const std::vector<int>& questions) {
  QStringList numbers;
  for (int q : questions) numbers << QString::number(q);
  return numbers.join(", ");
}

// What a student should go over in one test, one line each.
QStringList ToReview(const std::vector<int>& missed, const std::vector<int>& blank) {
  QStringList lines;
  if (!missed.empty()) lines << "Missed: " + NumberList(missed);
  if (!blank.empty()) lines << "Blank: " + NumberList(blank);
  if (lines.isEmpty()) lines << "Nothing missed or left blank";
  return lines;
}

void PaintReport(QPainter& painter, double page_width, const QString& id,
                 const Evaluation& results, const MissedQuestions& questions) {
  painter.setPen(Qt::black);
  double y = DrawWrapped(painter, platform::DesignFont(kHeadingPoints, true), id, {0, 0},
                         page_width, kHeadingLines);
  y += kGapBelowHeading;
  PaintResultsTable(painter, results, {0, y});
  y += results_layout::kTable.height + kGapBelowTable;

  const QFont name_font = platform::DesignFont(platform::kLargePoints, true);
  const QFont list_font = platform::DesignFont(platform::kLargePoints);
  for (std::size_t i = 0; i < kAllTests.size(); ++i) {
    const double name_height =
        DrawWrapped(painter, name_font, results_layout::TestCaption(kAllTests[i]), {0, y},
                    kListLeft - kGapAfterName, 1);
    double list_height = 0;
    for (const QString& line : ToReview(questions.missed[i], questions.omitted[i])) {
      list_height += DrawWrapped(painter, list_font, line, {kListLeft, y + list_height},
                                 page_width - kListLeft, kAnyNumberOfLines);
    }
    y += std::max(name_height, list_height) + kGapBetweenTests;
  }
}

}  // namespace

QByteArray StudentReportPdf(const QString& id, const Evaluation& results,
                            const MissedQuestions& questions, const QPageSize& paper) {
  const QMarginsF margins(kMarginInches, kMarginInches, kMarginInches, kMarginInches);
  // The writer's dots are twips, the unit of every position here.
  return platform::PdfPage(
      [&](QPainter& painter) {
        PaintReport(painter, painter.device()->width(), id, results, questions);
      },
      QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Inch),
      platform::kTwipsPerInch, id);
}

}  // namespace vantor
