#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace vantor {

// The text of pages that hold thousands of short strings, most of them figures in tables. Each
// string is laid out once per font, a figure from its characters' advances alone, and a page's
// text is drawn as one run of glyphs per font, which a PDF takes far faster than a text item per
// string. The text lies over every shape of its page.
class PageText {
 public:
  // Text in `box` in the painter's font, laid out and aligned as QPainter::drawText lays it out
  // with `flags`: an alignment, and Qt::TextWordWrap for lines no wider than the box. It is
  // never clipped to the box. The size the text takes.
  QSizeF Add(const QPainter& painter, const QRectF& box, int flags, const QString& text);

  // Draws the text added since the last call.
  void Draw(QPainter& painter);

 private:
  struct Laid {
    QSizeF size;
    QList<QGlyphRun> runs;  // placed from the top-left of the text
  };
  // One font's glyphs on the page.
  struct Run {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  // A string in a font, in lines no wider than `width` when that is not 0.
  struct Key {
    QFont font;
    QString text;
    qreal width = 0;

    friend bool operator==(const Key&, const Key&) = default;
    friend size_t qHash(const Key& key, size_t seed = 0) {
      return qHashMulti(seed, key.font, key.text, key.width);
    }
  };

  // How a font sets figures: each figure character's glyph and advance, and the baseline and
  // height of a line of them. Empty when the font lacks one of the characters.
  struct Figures {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> advances;
    qreal baseline = 0;
    qreal height = 0;
  };

  const Laid& LaidOut(const QPainter& painter, const QString& text, qreal width);
  const Figures& FiguresOf(const QPainter& painter);
  Run& RunOf(const QRawFont& font);

  QHash<Key, Laid> laid_;
  QHash<QFont, Figures> figures_;
  std::vector<Run> runs_;
};

}  // namespace vantor
