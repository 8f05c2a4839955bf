#include "ui/page_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vantor {

const PageText::Laid& PageText::LaidOut(const QPainter& painter, const QString& text,
                                        qreal width) {
  Key key{painter.font(), text, width};
  if (const auto found = laid_.constFind(key); found != laid_.cend()) return *found;

  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  // Lines as QPainter::drawText sets them: each on a whole dot, a leading apart.
  const qreal leading = QFontMetricsF(painter.font(), painter.device()).leading();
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
  return *laid_.insert(std::move(key), {QSizeF(widest, height), layout.glyphRuns()});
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
  runs_.clear();
}

}  // namespace vantor
