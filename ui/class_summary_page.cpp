/*
 * Builds the class summary as a PDF. The first page gives the class at a glance: the file, the
 * sheet count, a histogram of Composite scores, a table of every results row, and the ten hardest
 * questions. After it come per-test pages listing each question, with at most kMostRowsPerPage
 * rows on a page. Every length is in twips inside the page's margins. Shapes go to the painter at
 * once, while the text goes into one PageText shared by the whole document and is drawn over the
 * shapes when each page finishes. PrepareClassSummaryFonts draws every face once into a PDF that
 * is thrown away, so the fonts are loaded in advance.
 */
#include "ui/class_summary_page.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "classfile/figure_text.h"
#include "classfile/test_names.h"
#include "core/answer_letters.h"
#include "core/next_score.h"
#include "core/row_sources.h"
#include "platform/fonts.h"
#include "platform/printing.h"
#include "platform/twips.h"
#include "ui/page_text.h"
#include "ui/results_layout.h"

namespace vantor {
namespace {

using classfile::ClassSummary;
using classfile::QuestionFigures;
using classfile::QuestionFlag;
using classfile::RowFigures;

// Every length is in twips, the page's dots.
constexpr double kPoint = 20;
// Applied on all four sides by SummaryLayout, in inches.
constexpr double kMarginInches = 0.75;

// Font sizes in points, passed to DesignFont as they are. Unlike the lengths below, they are not
// multiplied by kPoint.
constexpr double kTitlePoints = 14;
constexpr double kHeadingPoints = 10.5;
constexpr double kTextPoints = 9;
constexpr double kTablePoints = 8;
constexpr double kAxisPoints = 6.5;

// Every face the pages are drawn in, so that each can be loaded before the figures are known.
struct Face {
  double points;
  bool bold;
};
// Every size and weight pair that the drawing code passes to Font appears here, so
// PrepareClassSummaryFonts covers them all.
constexpr Face kFaces[] = {
    {kTitlePoints, true}, {kHeadingPoints, true}, {kTextPoints, false}, {kTextPoints, true},
    {kTablePoints, false}, {kTablePoints, true}, {kAxisPoints, false},
};

// 13 × 20 = 260 twips.
constexpr double kRow = 13 * kPoint;  // a line of text, or a row of a table
constexpr double kGap = 12 * kPoint;  // between the parts of a page
constexpr double kPad = 3 * kPoint;   // between a cell's text and its neighbour
constexpr double kBorder = results_layout::kPixel;  // as the results table draws it
// 240 twips is 12 points.
constexpr double kIndent = 240;       // of an area's caption under its test

// A test of 75 questions takes two pages, so that every row stays readable on A4 and Letter.
constexpr int kMostRowsPerPage = 40;

// Shown wherever an optional figure has no value.
constexpr char kNotAvailable[] = "n/a";

// Width in twips; `align` places the text inside its cell.
struct Column {
  const char* header;
  double width;
  Qt::Alignment align;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

// The class at a glance: one row per results row.
enum RowColumn { kCaption, kMean, kMedian, kLowest, kHighest, kRowPercent, kRowBar, kKr20, kNote };
// The order matches RowColumn, because cells are addressed by those enum values. The widths add up
// to 9550 twips, about 6.6 inches.
constexpr Column kRowColumns[] = {
    {"",          2700, kLeft},
    {"Mean",      700,  kRight},
    {"Median",    700,  kRight},
    {"Lowest",    700,  kRight},
    {"Highest",   700,  kRight},
    {"% correct", 900,  kRight},
    {"",          1300, kLeft},
    {"KR-20",     700,  kRight},
    {"",          1150, kLeft},
};

// The widths add up to 9200 twips.
constexpr Column kHardColumns[] = {
    {"Test",                     1900, kLeft},
    {"Question",                 900,  kRight},
    {"Area",                     2700, kLeft},
    {"% correct",                900,  kRight},
    {"Wrong letter chosen most", 2000, kCentre},
    {"Chose it",                 800,  kRight},
};

// A test's questions, then a column per letter it offers, then blank and multiple.
enum QuestionColumn { kNumber, kKey, kArea, kPercent, kBar, kDiscrimination, kFlag, kLetters };
// The order matches QuestionColumn, so kLetters (index 7) is the first letter column that
// PaintQuestions appends after these seven.
constexpr Column kQuestionColumns[] = {
    {"No.",            450,  kRight},
    {"Key",            450,  kCentre},
    {"Area",           600,  kCentre},
    {"% correct",      800,  kRight},
    {"",               1300, kLeft},
    {"Discrimination", 1150, kRight},
    {"",               700,  kLeft},
};
// Odd-numbered questions offer the first letter of each pair, even-numbered ones the second.
constexpr Column kLetterColumns[] = {
    {"A/F", 560, kRight}, {"B/G", 560, kRight}, {"C/H", 560, kRight},
    {"D/J", 560, kRight}, {"E/K", 560, kRight},
};
// Appended after the letter columns, so their index depends on how many letters the test offers.
constexpr Column kBlankColumn = {"Blank", 600, kRight};
constexpr Column kMultipleColumn = {"Multiple", 750, kRight};

QFont Font(double points, bool bold = false) { return platform::DesignFont(points, bold); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// These formatters give "n/a" for a missing value. Otherwise they hand the number to the classfile
// text helpers.
QString Tenths(const std::optional<std::int64_t>& tenths) {
  return tenths ? Text(classfile::TenthsText(*tenths)) : kNotAvailable;
}

QString Halves(const std::optional<int>& halves) {
  return halves ? Text(classfile::HalvesText(*halves)) : kNotAvailable;
}

QString Whole(const std::optional<int>& value) {
  return value ? QString::number(*value) : kNotAvailable;
}

QString Count(std::uint64_t count) { return QString::number(count); }

// The caption of the results row the area belongs to, or empty when there is no area.
QString AreaCaption(std::optional<SubscoreArea> area) {
  return area ? results_layout::kRows[Index(RowOf(*area))].caption : QString();
}

// The area's code in upper case, or empty when there is no area.
QString AreaCode(std::optional<SubscoreArea> area) {
  return area ? Text(std::string(classfile::CodeOf(*area))).toUpper() : QString();
}

// The same blue the results window uses for its bars.
QColor Blue() { return results_layout::ColourOf(results_layout::BarColour::Blue); }

// A page being drawn: its shapes go to the painter at once, its text to `text`, to be drawn over
// them once the page is done.
struct Canvas {
  QPainter& painter;
  PageText& text;

  // Text in the painter's font, as QPainter::drawText draws it with `flags`; the size it takes.
  QSizeF Write(const QRectF& box, int flags, const QString& string) {
    // Returns the size that PageText reports for the text, which callers use to advance down the
    // page.
    return text.Add(painter, box, flags, string);
  }

  // Draws the page's text over its shapes, in black.
  void Finish() {
    // The text is drawn last so that bars and boxes never cover it. The pen is reset because the
    // shapes may have changed it.
    painter.setPen(Qt::black);
    text.Draw(painter);
  }
};

// A table's columns from the left edge, with where each starts.
class Table {
 public:
  // The left edges are running sums of the widths: kHardColumns gives 0, 1900, 2800, 5500, 6400
  // and 8400, with right_ at 9200.
  explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) {
    double x = 0;
    for (const Column& column : columns_) {
      lefts_.push_back(x);
      x += column.width;
    }
    right_ = x;
  }

  // A full-row cell with no padding; DrawText and the boxes inset it themselves.
  [[nodiscard]] QRectF Cell(std::size_t column, double top) const {
    return {lefts_[column], top, columns_[column].width, kRow};
  }

  void DrawText(Canvas& canvas, std::size_t column, double top, const QString& text) const {
    // kPad is taken off both sides, and text is always centred vertically.
    const QRectF cell = Cell(column, top).adjusted(kPad, 0, -kPad, 0);
    canvas.Write(cell, columns_[column].align | Qt::AlignVCenter, text);
  }

  void DrawRow(Canvas& canvas, double top, const QStringList& texts) const {
    // Draws as many cells as both lists allow: extra texts are dropped, and columns without a text
    // stay blank.
    const auto cells = std::min(columns_.size(), static_cast<std::size_t>(texts.size()));
    for (std::size_t i = 0; i < cells; ++i) {
      DrawText(canvas, i, top, texts[static_cast<qsizetype>(i)]);
    }
  }

  // The headers in bold, a line under them. The height drawn.
  double DrawHeader(Canvas& canvas, double top) const {
    // This leaves the painter's font bold, so every caller sets its own font again before drawing
    // rows.
    canvas.painter.setFont(Font(kTablePoints, true));
    for (std::size_t i = 0; i < columns_.size(); ++i) DrawText(canvas, i, top, columns_[i].header);
    // The rule runs under the header row across the whole table. The height returned includes its
    // kBorder.
    canvas.painter.fillRect(QRectF(lefts_.front(), top + kRow, right_ - lefts_.front(), kBorder),
                            Qt::black);
    return kRow + kBorder;
  }

 private:
  std::vector<Column> columns_;
  std::vector<double> lefts_;
  double right_ = 0;
};

// The white track of 100% with the bar of `tenths` in it, centred in a table's cell.
void DrawPercentBar(QPainter& painter, const QRectF& cell,
                    const std::optional<std::int64_t>& tenths, const QColor& colour) {
  // A track 7 points tall, centred in the cell and inset by kPad on each side.
  const QRectF track(cell.left() + kPad, cell.center().y() - 3.5 * kPoint,
                     cell.width() - 2 * kPad, 7 * kPoint);
  results_layout::DrawBorderedBox(painter, track, kBorder, Qt::white);
  // A missing or zero value leaves only the white track. Otherwise the bar's width is the track's
  // width times tenths / 1000, so 625 (62.5%) fills 0.625 of it.
  if (!tenths || *tenths == 0) return;
  results_layout::DrawBorderedBox(
      painter, QRectF(track.topLeft(), QSizeF(track.width() * *tenths / 1000.0, track.height())),
      kBorder, colour);
}

// Text in lines no wider than `width`; the height drawn.
double DrawParagraph(Canvas& canvas, const QFont& font, double top, double width,
                     const QString& text) {
  canvas.painter.setFont(font);
  // A height of 1e6 acts as unbounded, so wrapped text is never clipped. The returned height is
  // what the lines actually took.
  return canvas.Write(QRectF(0, top, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text).height();
}

// Drawn in the page's bottom row, right-aligned.
void DrawFooter(Canvas& canvas, const QSizeF& page, int number, int pages) {
  canvas.painter.setFont(Font(kTablePoints));
  canvas.Write(QRectF(0, page.height() - kRow, page.width(), kRow),
               Qt::AlignRight | Qt::AlignBottom,
               QString("Page %1 of %2").arg(number).arg(pages));
}

// A count axis that ends on a round number: 1, 2 or 5 times a power of ten per step, five
// steps at most.
struct CountAxis {
  std::uint64_t step = 1;
  std::uint64_t top = 1;
};

// Tries steps 1, 2, 5, 10, 20, 50 and so on, and returns the first that needs five steps or fewer.
// For 37: step 1 needs 37, step 2 needs 19, step 5 needs 8, and step 10 needs 4, giving {10, 40}.
// For 0, at least one step is kept, giving {1, 1}.
CountAxis AxisFor(std::uint64_t most) {
  for (std::uint64_t power = 1;; power *= 10) {
    for (const std::uint64_t times : {1, 2, 5}) {
      const std::uint64_t step = times * power;
      const std::uint64_t steps = std::max<std::uint64_t>(1, (most + step - 1) / step);
      if (steps <= 5) return {step, steps * step};
    }
  }
}

// One bar per Composite from 1 to 36, its count over it, with a labelled count axis. The
// height drawn.
double DrawHistogram(Canvas& canvas, const ClassSummary& summary, double top, double width) {
  // kGutter is the space left of the plot for the count labels and ticks.
  constexpr double kGutter = 800;
  constexpr double kPlotHeight = 2200;
  const std::uint64_t most = *std::ranges::max_element(summary.composites);
  const CountAxis axis = AxisFor(most);
  // The plot starts 1.5 rows down, leaving room for the "Sheets" caption and for the count over
  // the tallest bar.
  const double plot_top = top + 1.5 * kRow;
  const double plot_bottom = plot_top + kPlotHeight;
  // Each Composite score gets an equal slot across the width right of the gutter.
  const double slot = (width - kGutter) / static_cast<double>(summary.composites.size());
  const auto height_of = [&](std::uint64_t count) {
    return kPlotHeight * static_cast<double>(count) / static_cast<double>(axis.top);
  };

  canvas.painter.setFont(Font(kTablePoints, true));
  canvas.Write(QRectF(0, top, kGutter * 3, kRow), Qt::AlignLeft | Qt::AlignTop, "Sheets");
  canvas.painter.setFont(Font(kAxisPoints));
  // One tick and label per step: {10, 40} gives ticks at 0, 10, 20, 30 and 40.
  for (std::uint64_t count = 0; count <= axis.top; count += axis.step) {
    const double y = plot_bottom - height_of(count);
    // Ticks are 4 points long and end at the vertical axis.
    canvas.painter.fillRect(QRectF(kGutter - 4 * kPoint, y - kBorder / 2, 4 * kPoint, kBorder),
                            Qt::black);
    canvas.Write(QRectF(0, y - kRow / 2, kGutter - 6 * kPoint, kRow),
                 Qt::AlignRight | Qt::AlignVCenter, Count(count));
  }
  for (std::size_t i = 0; i < summary.composites.size(); ++i) {
    const std::uint64_t count = summary.composites[i];
    const double left = kGutter + slot * static_cast<double>(i);
    const QRectF label(left, plot_bottom + kBorder, slot, kRow);
    // Every score is labelled under its slot, even when its count is 0 and no bar is drawn.
    canvas.Write(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(i + 1));
    if (count == 0) continue;
    // The bar takes the middle 70% of its slot.
    const QRectF bar(left + slot * 0.15, plot_bottom - height_of(count), slot * 0.7,
                     height_of(count));
    results_layout::DrawBorderedBox(canvas.painter, bar, kBorder, Blue());
    // The count's box is three slots wide and centred on the bar, so numbers wider than one slot
    // are not clipped.
    canvas.Write(QRectF(left - slot, bar.top() - kRow, slot * 3, kRow),
                 Qt::AlignHCenter | Qt::AlignBottom, Count(count));
  }
  // The axes over the bars' feet.
  canvas.painter.fillRect(QRectF(kGutter - kBorder, plot_top, kBorder, kPlotHeight), Qt::black);
  canvas.painter.fillRect(
      QRectF(kGutter - kBorder, plot_bottom, width - kGutter + kBorder, kBorder), Qt::black);
  canvas.painter.setFont(Font(kTablePoints, true));
  canvas.Write(QRectF(kGutter, plot_bottom + kRow, width - kGutter, kRow),
               Qt::AlignHCenter | Qt::AlignVCenter, "Composite score");
  // Ends two rows below the plot, covering the score labels and the "Composite score" caption.
  return plot_bottom + 2 * kRow - top;
}

QString RowNote(const RowFigures& row) { return row.weakest ? "weakest area" : ""; }

double DrawRowTable(Canvas& canvas, const ClassSummary& summary, double top) {
  const Table table({std::begin(kRowColumns), std::end(kRowColumns)});
  double y = top + table.DrawHeader(canvas, top);
  for (const results_layout::RowSpec& layout_row : results_layout::kRows) {
    const RowFigures& row = summary.rows[Index(layout_row.row)];
    // Rows with a red bar are area rows: regular weight and indented under their test. All other
    // rows are bold.
    const bool area = layout_row.bar == results_layout::BarColour::Red;
    const bool composite = layout_row.row == ReportRow::Composite;
    canvas.painter.setFont(Font(kTablePoints, !area));
    const QRectF caption = table.Cell(kCaption, y).adjusted(kPad + (area ? kIndent : 0), 0, 0, 0);
    canvas.Write(caption, Qt::AlignLeft | Qt::AlignVCenter, layout_row.caption);
    QString kr20;
    // A row takes its KR-20 from the test whose row it is. Rows that no test maps to keep an empty
    // cell.
    for (TestId test : kAllTests) {
      if (RowOf(test) != layout_row.row) continue;
      const auto& reliability = summary.reliability[static_cast<std::size_t>(test)];
      kr20 = reliability ? Text(classfile::DecimalText(*reliability, 2)) : kNotAvailable;
    }
    // The caption and bar cells get empty strings because they are drawn separately. The Composite
    // row has no percentage and no bar.
    table.DrawRow(canvas, y,
                  {"", Tenths(row.mean_tenths),
                   Halves(row.median_halves),
                   Whole(row.lowest), Whole(row.highest),
                   composite ? "" : Tenths(row.percent_tenths), "", kr20,
                   RowNote(row)});
    if (!composite) {
      DrawPercentBar(canvas.painter, table.Cell(kRowBar, y), row.percent_tenths,
                     results_layout::ColourOf(layout_row.bar));
    }
    y += kRow;
  }
  return y - top;
}

QString WrongLetter(const QuestionFigures& question) {
  // wrong_letter is an index into kResponseLetters. Without one, the question reads "none".
  return question.wrong_letter ? QString(classfile::kResponseLetters[*question.wrong_letter])
                               : "none";
}

QString WrongCount(const QuestionFigures& question) {
  // The number of sheets that chose the most-chosen wrong letter; empty when there is none.
  return question.wrong_letter ? Count(*question.letters[*question.wrong_letter]) : "";
}

double DrawHardest(Canvas& canvas, const ClassSummary& summary, double top, double width) {
  canvas.painter.setFont(Font(kHeadingPoints, true));
  canvas.Write(QRectF(0, top, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
               "The ten questions the fewest answered correctly");
  double y = top + kRow + kPad;
  // With no hardest questions, a sentence replaces the table, and its height is added.
  if (summary.hardest.empty()) {
    return y - top + DrawParagraph(canvas, Font(kTextPoints), y, width,
                                   "None: with no sheets, no question was answered at all.");
  }
  const Table table({std::begin(kHardColumns), std::end(kHardColumns)});
  y += table.DrawHeader(canvas, y);
  canvas.painter.setFont(Font(kTablePoints));
  // `hardest` holds indices into summary.questions, drawn in that order.
  for (const std::size_t at : summary.hardest) {
    const QuestionFigures& question = summary.questions[at];
    table.DrawRow(canvas, y,
                  {results_layout::TestCaption(question.test), QString::number(question.number),
                   AreaCaption(question.area), Tenths(question.percent_tenths),
                   WrongLetter(question), WrongCount(question)});
    y += kRow;
  }
  return y - top;
}

void PaintGlance(Canvas& canvas, const ClassSummary& summary, const QSizeF& page) {
  const double width = page.width();
  canvas.painter.setFont(Font(kTitlePoints, true));
  canvas.Write(QRectF(0, 0, width, 2 * kRow), Qt::AlignLeft | Qt::AlignTop,
               "Class summary");
  double y = 2 * kRow;
  const QFont text_font = Font(kTextPoints);
  canvas.painter.setFont(text_font);
  // The path is shortened in the middle, so both its start and its file name stay visible.
  const QString input = QFontMetricsF(text_font, canvas.painter.device())
                            .elidedText("Class file: " + Text(summary.input), Qt::ElideMiddle,
                                        width);
  canvas.Write(QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter, input);
  y += kRow;
  canvas.Write(QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
               QString("Sheets scored: %1").arg(summary.sheets));
  y += kRow;
  // A note for an empty file; every figure below then shows "n/a".
  if (summary.sheets == 0) {
    y += DrawParagraph(canvas, Font(kTextPoints, true), y, width,
                       "The file holds no answer sheets, so there is nothing to sum up: every "
                       "figure below is n/a.");
  }
  y += kGap;

  canvas.painter.setFont(Font(kHeadingPoints, true));
  canvas.Write(QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
               "Composite scores");
  y += kRow;
  y += DrawHistogram(canvas, summary, y, width);
  const RowFigures& composite = summary.rows[Index(ReportRow::Composite)];
  canvas.painter.setFont(Font(kTextPoints, true));
  canvas.Write(
      QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
      QString("Mean Composite %1      Median %2      Lowest %3      Highest %4")
          .arg(Tenths(composite.mean_tenths), Halves(composite.median_halves),
               Whole(composite.lowest), Whole(composite.highest)));
  y += kRow + kGap;

  canvas.painter.setFont(Font(kHeadingPoints, true));
  canvas.Write(QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
               "Scale scores and questions answered correctly");
  y += kRow + kPad;
  y += DrawRowTable(canvas, summary, y);
  y += kPad;
  y += DrawParagraph(canvas, Font(kTablePoints), y, width,
                     "KR-20: how consistently a test's questions measure the same thing, from 0 "
                     "to 1; n/a where the raw scores do not vary or there is one sheet.");
  y += kGap;
  DrawHardest(canvas, summary, y, width);
}

// The questions of one test from `first`, `count` of them.
void PaintQuestions(Canvas& canvas, const ClassSummary& summary, TestId test, int first,
                    int count, bool continued, const QSizeF& page) {
  const double width = page.width();
  canvas.painter.setFont(Font(kTitlePoints, true));
  const QString caption = results_layout::TestCaption(test);
  canvas.Write(QRectF(0, 0, width, 2 * kRow), Qt::AlignLeft | Qt::AlignTop,
               continued ? caption + " (continued)" : caption + ": every question");
  double y = 2 * kRow;
  QStringList areas;
  // Lists the areas that kRowSources assigns to this test. The line is left out when the test has
  // none.
  for (const RowSource& source : kRowSources) {
    if (source.test == test && source.area) {
      areas << AreaCode(source.area) + " " + AreaCaption(source.area);
    }
  }
  if (!areas.isEmpty()) {
    canvas.painter.setFont(Font(kTextPoints));
    canvas.Write(QRectF(0, y, width, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                 "Areas: " + areas.join(", "));
    y += kRow;
  }
  y += kPad;

  std::vector<Column> columns(std::begin(kQuestionColumns), std::end(kQuestionColumns));
  // The number of letter columns comes from question 1's offered letters, and the first that many
  // of kLetterColumns are used.
  const std::size_t letters = OfferedLetters(test, 1).size();
  columns.insert(columns.end(), std::begin(kLetterColumns), std::begin(kLetterColumns) + letters);
  columns.push_back(kBlankColumn);
  columns.push_back(kMultipleColumn);
  const Table table(columns);
  y += table.DrawHeader(canvas, y);

  const QFont font = Font(kTablePoints);
  const QFont bold = Font(kTablePoints, true);
  for (const QuestionFigures& question : summary.questions) {
    // Only this test's questions numbered from `first` up to, but not including, `first + count`.
    if (question.test != test || question.number < first || question.number >= first + count) {
      continue;
    }
    canvas.painter.setFont(font);
    const QString flag = question.flag == QuestionFlag::Check  ? "check"
                         : question.flag == QuestionFlag::Weak ? "weak"
                                                               : "";
    // A key of '\0' is shown as "any".
    QStringList texts = {QString::number(question.number),
                         question.key != '\0' ? QString(question.key) : QString("any"),
                         AreaCode(question.area),
                         Tenths(question.percent_tenths),
                         "",
                         question.discrimination
                             ? Text(classfile::DecimalText(*question.discrimination, 3))
                             : QString(kNotAvailable),
                         ""};
    // Each offered letter's count is looked up by that letter's position in kResponseLetters.
    const std::string_view offered = OfferedLetters(test, question.number);
    for (const char letter : offered) {
      texts << Count(*question.letters[classfile::kResponseLetters.find(letter)]);
    }
    texts << Count(question.blank) << Count(question.multiple);
    // The key's count is set apart, in bold inside a box, so the row leaves it out.
    const std::size_t key_at = offered.find(question.key);
    const std::size_t key_column = kLetters + key_at;
    QString key_count;
    // std::exchange leaves an empty string in the key's cell, so DrawRow writes nothing there.
    // When the key is not among the offered letters, no cell is set apart.
    if (key_at != std::string_view::npos) {
      key_count = std::exchange(texts[static_cast<qsizetype>(key_column)], QString());
    }
    table.DrawRow(canvas, y, texts);
    DrawPercentBar(canvas.painter, table.Cell(kBar, y), question.percent_tenths, Blue());
    // The flag and the key's count are both drawn in bold.
    canvas.painter.setFont(bold);
    table.DrawText(canvas, kFlag, y, flag);
    if (key_at != std::string_view::npos) {
      table.DrawText(canvas, key_column, y, key_count);
      // The box sits inside the key's cell, inset by kPad on the left and by kBorder elsewhere.
      const QRectF cell = table.Cell(key_column, y).adjusted(kPad, kBorder, -kBorder, -kBorder);
      canvas.painter.setPen(QPen(Qt::black, kBorder));
      canvas.painter.setBrush(Qt::NoBrush);
      canvas.painter.drawRect(cell);
    }
    y += kRow;
  }
  y += kGap;
  DrawParagraph(
      canvas, Font(kTablePoints), y, width,
      "Each letter's column counts the sheets that chose it as their one answer (A to E on "
      "odd-numbered questions, F to K on even ones); the key's count is boxed. Discrimination "
      "is the correlation between a question's score and the rest of the test's raw score: "
      "high when the students who did well on the rest of the test got it right. weak: from 0 "
      "up to 0.20. check: below 0, the stronger students chose against the key, as they do "
      "when the key is wrong or the question is ambiguous. n/a: the question or the rest of "
      "the test did not vary.");
}

// Used both here and by PrepareClassSummaryFonts, so fonts are prepared under the same page setup
// the summary uses.
QPageLayout SummaryLayout(const QPageSize& paper) {
  const QMarginsF margins(kMarginInches, kMarginInches, kMarginInches, kMarginInches);
  return {paper, QPageLayout::Portrait, margins, QPageLayout::Inch};
}

}  // namespace

void PrepareClassSummaryFonts(const QPageSize& paper) {
  // The pages write nothing but printable ASCII.
  QString sample;
  // Characters 32 to 126: space through tilde.
  for (char c = ' '; c <= '~'; ++c) sample += QLatin1Char(c);
  const platform::PagePainter paint = [&](QPainter& painter) {
    for (const Face& face : kFaces) {
      painter.setFont(Font(face.points, face.bold));
      painter.drawText(QPointF(0, kRow), sample);
    }
  };
  // The PDF this returns is discarded; only the drawing matters.
  platform::PdfPage(paint, SummaryLayout(paper), platform::kTwipsPerInch, {});
}

QByteArray ClassSummaryPdf(const ClassSummary& summary, const QPageSize& paper) {
  const QPageLayout layout = SummaryLayout(paper);
  // The area inside the margins, converted from inches to twips: Letter at 8.5 × 11 inches leaves
  // 7 × 9.5 inches, which is 10080 × 13680 twips.
  const QRectF printable = layout.paintRect(QPageLayout::Inch);
  const QSizeF page(printable.width() * platform::kTwipsPerInch,
                    printable.height() * platform::kTwipsPerInch);

  struct Part {
    TestId test;
    int first;
    int count;
  };
  std::vector<Part> parts;
  for (TestId test : kAllTests) {
    // Pages are filled evenly: 75 questions need (75 + 39) / 40 = 2 pages of (75 + 1) / 2 = 38
    // rows, so questions 1–38 and 39–75.
    const int pages = (QuestionCount(test) + kMostRowsPerPage - 1) / kMostRowsPerPage;
    const int per_page = (QuestionCount(test) + pages - 1) / pages;
    for (int first = 1; first <= QuestionCount(test); first += per_page) {
      parts.push_back({test, first, std::min(per_page, QuestionCount(test) - first + 1)});
    }
  }
  // One page per part, plus the glance page.
  const int pages = static_cast<int>(parts.size()) + 1;

  // One for the whole document, so that each page lays out only the strings new to it.
  PageText text;
  std::vector<platform::PagePainter> painters;
  // Every painter holds references to `text`, `summary`, `page` and `parts`, so all of them must
  // run inside PdfPages below.
  painters.emplace_back([&](QPainter& painter) {
    Canvas canvas{painter, text};
    PaintGlance(canvas, summary, page);
    DrawFooter(canvas, page, 1, pages);
    canvas.Finish();
  });
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // `i` is captured by value, so each painter keeps its own part. That part's page number is i +
    // 2, after the glance page.
    painters.emplace_back([&, i](QPainter& painter) {
      Canvas canvas{painter, text};
      const Part& part = parts[i];
      PaintQuestions(canvas, summary, part.test, part.first, part.count, part.first > 1, page);
      DrawFooter(canvas, page, static_cast<int>(i) + 2, pages);
      canvas.Finish();
    });
  }
  return platform::PdfPages(painters, layout, platform::kTwipsPerInch,
                            "Class summary: " + QString::fromStdString(summary.input));
}

}  // namespace vantor
