/*
 * Lays out short strings with QTextLayout and caches each result by font, text and wrap width, so
 * a repeated string is laid out once. A string made only of figure characters and not wrapped
 * skips QTextLayout and is placed from its font's cached figure glyphs and advances. Add aligns
 * each laid string in its box and appends its glyphs to one run per raw font. Draw then paints
 * each run as a single glyph run and empties the runs, while the layout caches persist from page
 * to page.
 */
#include "ui/page_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

// What numbers in tables are written with. Tables set them on their advances, without kerning.
const QString kFigureCharacters = QStringLiteral("0123456789.-");

// Any other character, as in "3a", sends the string to full layout.
bool IsFigure(const QString& text) {
  return std::ranges::all_of(text, [](QChar c) { return kFigureCharacters.contains(c); });
}

// Lays out the layout's text in lines no wider than `width`, or in one line when `width` is 0,
// placed as QPainter::drawText places them: each on a whole dot, a leading apart. The size the
// lines take.
QSizeF LayOut(QTextLayout& layout, const QPainter& painter, qreal width) {
  QTextOption option;
  option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  const qreal leading = QFontMetricsF(painter.font(), painter.device()).leading();
  // Starting at minus the leading puts the first line at y 0. Each later line starts at the
  // previous bottom plus the leading, rounded up: with leading 1 and line height 11.5, the second
  // line starts at ceil(12.5), which is 13.
  qreal height = -leading;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width > 0 ? width : 1e7);
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    height += line.height();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout.endLayout();
  return {widest, height};
}

}  // namespace

const PageText::Figures& PageText::FiguresOf(const QPainter& painter) {
  if (const auto found = figures_.constFind(painter.font()); found != figures_.cend()) {
    return *found;
  }
  Figures figures;
  QTextLayout layout(kFigureCharacters, painter.font(), painter.device());
  // The height comes from the same layout as other text, so a line of figures is as tall as a
  // laid-out line in that font.
  figures.height = LayOut(layout, painter, 0).height();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // One font with a glyph for every character, or the figures take the long way.
  if (runs.size() == 1 && runs.front().glyphIndexes().size() == kFigureCharacters.size()) {
    figures.font = runs.front().rawFont();
    figures.glyphs = runs.front().glyphIndexes();
    figures.advances = figures.font.advancesForGlyphIndexes(figures.glyphs);
    // The first glyph's y is the baseline measured from the line's top.
    figures.baseline = runs.front().positions().front().y();
  }
  // Stored even when empty, so a font lacking a figure is not examined again.
  return *figures_.insert(painter.font(), figures);
}

const PageText::Laid& PageText::LaidOut(const QPainter& painter, const QString& text,
                                        qreal width) {
  Key key{painter.font(), text, width};
  if (const auto found = laid_.constFind(key); found != laid_.cend()) return *found;

  // Only unwrapped figure strings take this path, and only when the font has a glyph for every
  // figure character; otherwise the string gets full layout below.
  if (const Figures* figures = width == 0 && IsFigure(text) ? &FiguresOf(painter) : nullptr;
      figures && !figures->glyphs.isEmpty()) {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QPointF at(0, figures->baseline);
    for (const QChar c : text) {
      // IsFigure has checked every character, so i is always found; glyphs and advances are in
      // kFigureCharacters order.
      const qsizetype i = kFigureCharacters.indexOf(c);
      glyphs.push_back(figures->glyphs[i]);
      positions.push_back(at);
      // Advances are summed without kerning, so "1.5" is exactly the three advances wide.
      at.rx() += figures->advances[i].x();
    }
    QGlyphRun run;
    run.setRawFont(figures->font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return *laid_.insert(std::move(key), {QSizeF(at.x(), figures->height), {run}});
  }

  QTextLayout layout(text, painter.font(), painter.device());
  const QSizeF size = LayOut(layout, painter, width);
  return *laid_.insert(std::move(key), {size, layout.glyphRuns()});
}

PageText::Run& PageText::RunOf(const QRawFont& font) {
  const auto found = std::ranges::find(runs_, font, &Run::font);
  if (found != runs_.end()) return *found;
  return runs_.emplace_back(Run{font, {}, {}});
}

QSizeF PageText::Add(const QPainter& painter, const QRectF& box, int flags,
                     const QString& text) {
  if (text.isEmpty()) return {};
  const Laid& laid = LaidOut(painter, text, (flags & Qt::TextWordWrap) ? box.width() : 0);
  QPointF at = box.topLeft();
  // Right alignment wins over centring. Text wider than the box gets a negative offset: with box
  // width 100 and text width 120, it starts 20 left of the box.
  if (flags & Qt::AlignRight) {
    at.rx() += box.width() - laid.size.width();
  } else if (flags & Qt::AlignHCenter) {
    at.rx() += (box.width() - laid.size.width()) / 2;
  }
  if (flags & Qt::AlignBottom) {
    at.ry() += box.height() - laid.size.height();
  } else if (flags & Qt::AlignVCenter) {
    at.ry() += (box.height() - laid.size.height()) / 2;
  }
  for (const QGlyphRun& glyphs : laid.runs) {
    Run& run = RunOf(glyphs.rawFont());
    run.glyphs += glyphs.glyphIndexes();
    // Laid positions are relative to the text's top-left corner, so adding at puts them in page
    // coordinates.
    for (const QPointF& position : glyphs.positions()) run.positions.push_back(at + position);
  }
  return laid.size;
}

void PageText::Draw(QPainter& painter) {
  for (const Run& run : runs_) {
    QGlyphRun glyphs;
    glyphs.setRawFont(run.font);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter.drawGlyphRun(QPointF(), glyphs);
  }
  // Clearing the runs lets the next page start empty, while laid_ and figures_ are kept.
  runs_.clear();
}

}  // namespace vantor
