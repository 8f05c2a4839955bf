/*
 * Holds the helpers that the results window and the printed table both draw from: row captions
 * looked up through kRows, fonts and bar colours mapped from the row enums, the text of a row's
 * numbers, bar geometry in twips and a bordered fill.
 */
#include "ui/results_layout.h"

#include <QPainter>

#include "core/next_score.h"
#include "platform/fonts.h"

namespace vantor::results_layout {
namespace {

constexpr double kBarLeft = 4200;
constexpr double kBarWidth = 1492;  // the whole track: 100%

}  // namespace

QString TestCaption(TestId test) { return kRows[Index(RowOf(test))].caption; }

QFont HeaderFont() { return platform::DesignFont(platform::kSmallPoints, true); }

QFont FontOf(RowFont font) {
  switch (font) {
    case RowFont::Regular: return platform::DesignFont(platform::kSmallPoints);
    case RowFont::Bold: return platform::DesignFont(platform::kSmallPoints, true);
    case RowFont::LargeBold: return platform::DesignFont(platform::kLargePoints, true);
  }
  return {};
}

QColor ColourOf(BarColour bar) {
  switch (bar) {
    case BarColour::Blue: return {0x00, 0x00, 0xFF};
    case BarColour::Red: return {0xFF, 0x00, 0x00};
  }
  return {};
}

QString ScaleText(const RowResult& result) { return QString::number(result.scale); }

QString PercentText(const RowResult& result) { return QString::number(result.percent) + "%"; }

platform::TwipsRect BarRect(const RowSpec& row, double percent) {
  // The width grows linearly over the track that starts at kBarLeft: 58 percent gives 0.58 × 1492
  // ≈ 865 twips, and 100 gives the whole track.
  return {kBarLeft, row.top, percent / 100.0 * kBarWidth, row.bar_height};
}

void DrawBorderedBox(QPainter& painter, const QRectF& box, double border, const QColor& fill) {
  painter.fillRect(box, fill);
  painter.setPen(QPen(Qt::black, border));
  painter.setBrush(Qt::NoBrush);
  // The rect is inset by half the border so that the pen, centred on the rect's edges, stays
  // inside box and over the fill laid down first.
  painter.drawRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

}  // namespace vantor::results_layout
