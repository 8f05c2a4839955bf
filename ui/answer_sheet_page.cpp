/*
 * Turns a list of sheet codes into a PDF of printed answer sheets, one page per code, each laid
 * out from the sheet layout of the first code's paper. AnswerSheetsPdf picks each code's page
 * layout and queues a painter for it, and platform::PdfPages runs those painters at kDotsPerInch.
 * Each painter (PaintPage) fills the corner markers, draws the code as one black outline, writes
 * the title, id, instructions, headings and numbers, then outlines the bubbles with their letters.
 * Layouts are given in points, and Dots turns them into device dots.
 */
#include "ui/answer_sheet_page.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <vector>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include "platform/fonts.h"
#include "platform/printing.h"

namespace vantor {
namespace {

using sheet::Label;
using sheet::PageLayout;
using sheet::SheetCode;

// Fine enough that a point lands within a twentieth of itself.
constexpr int kDotsPerInch = 1440;
// 1440 / 72 gives 20 dots per point, so a 10-point offset becomes 200 dots.
constexpr double kDotsPerPoint = kDotsPerInch / 72.0;
constexpr double kBubbleLine = 0.7;  // points
// Medium error correction: a code still reads with a smudge or a fold across it.
constexpr int kCodeEccLevel = 4;

QPointF Dots(double x, double y) { return {x * kDotsPerPoint, y * kDotsPerPoint}; }
double Dots(double points) { return points * kDotsPerPoint; }

// Label.x and Label.y are used as the start point of QPainter::drawText, which takes y as the
// text's baseline. With AlignRight, label.x is where the text ends.
void DrawLabel(QPainter& painter, const QFont& font, const Label& label, const QString& text,
               Qt::Alignment horizontal = Qt::AlignLeft) {
  painter.setFont(font);
  double x = Dots(label.x);
  // Right alignment moves the start left by the text's advance, as measured on the painter's own
  // device so that it matches the rendered width.
  if (horizontal == Qt::AlignRight) x -= QFontMetricsF(font, painter.device()).horizontalAdvance(text);
  painter.drawText(QPointF(x, Dots(label.y)), text);
}

// The code as one filled outline of its dark modules, so that no seam shows between them.
void DrawCode(QPainter& painter, const SheetCode& code, const sheet::Square& box) {
  // A margin of 0 and a requested size of 0 by 0 give a matrix with no border, so the code fills
  // `box` exactly.
  const ZXing::BitMatrix modules = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                       .setEncoding(ZXing::CharacterSet::UTF8)
                                       .setEccLevel(kCodeEccLevel)
                                       .setMargin(0)
                                       .encode(sheet::CodeText(code), 0, 0);
  // Module size in points: a 72-point box holding a 29-module code gives modules of about 2.48
  // points each.
  const double module = box.size / modules.width();
  QPainterPath path;
  // Winding fill, then simplified(), merges the touching squares into one outline, so no hairline
  // gaps show between them after antialiasing.
  path.setFillRule(Qt::WindingFill);
  for (int y = 0; y < modules.height(); ++y) {
    for (int x = 0; x < modules.width(); ++x) {
      if (modules.get(x, y)) {
        path.addRect(QRectF(Dots(box.x + x * module, box.y + y * module),
                            QSizeF(Dots(module), Dots(module))));
      }
    }
  }
  painter.fillPath(path.simplified(), Qt::black);
}

void PaintPage(QPainter& painter, const SheetCode& code, const PageLayout& page) {
  painter.setRenderHint(QPainter::Antialiasing);
  for (const sheet::Square& marker : page.markers) {
    painter.fillRect(QRectF(Dots(marker.x, marker.y), QSizeF(Dots(marker.size), Dots(marker.size))),
                     Qt::black);
  }
  DrawCode(painter, code, page.code);

  painter.setPen(Qt::black);
  DrawLabel(painter, platform::DesignFont(sheet::kTitlePoints), page.title,
            QString::fromStdString(page.title.text));
  const QFont id_font = platform::DesignFont(sheet::kIdPoints, true);
  // With no id, a blank name line and the copy number are printed instead.
  const QString id = code.id.empty()
                         ? QString("Name: ____________________   (copy %1)").arg(code.copy)
                         : QString::fromStdString(code.id);
  // The id may run from its own x to 14 points before the code's left edge. Longer ids are cut
  // with an ellipsis at the right.
  const double id_width = Dots(page.code.x - page.id.x - 14);
  DrawLabel(painter, id_font, page.id,
            QFontMetricsF(id_font, painter.device()).elidedText(id, Qt::ElideRight, id_width));
  DrawLabel(painter, platform::DesignFont(sheet::kInstructionPoints), page.instructions,
            QString::fromStdString(page.instructions.text));

  const QFont heading_font = platform::DesignFont(sheet::kHeadingPoints, true);
  for (const Label& heading : page.headings) {
    DrawLabel(painter, heading_font, heading, QString::fromStdString(heading.text));
  }
  const QFont number_font = platform::DesignFont(sheet::kNumberPoints, true);
  for (const Label& number : page.numbers) {
    DrawLabel(painter, number_font, number, QString::fromStdString(number.text), Qt::AlignRight);
  }

  const QFont letter_font = platform::DesignFont(sheet::kLetterPoints);
  painter.setFont(letter_font);
  // Bubbles are outlined only, with no brush, so a pencil mark inside them stays visible.
  painter.setPen(QPen(Qt::black, Dots(kBubbleLine)));
  painter.setBrush(Qt::NoBrush);
  for (const sheet::Bubble& bubble : page.bubbles) {
    const QPointF centre = Dots(bubble.x, bubble.y);
    painter.drawEllipse(centre, Dots(bubble.r), Dots(bubble.r));
    // The letter is centred in the bubble's bounding square.
    const QRectF box(centre - QPointF(Dots(bubble.r), Dots(bubble.r)),
                     QSizeF(Dots(2 * bubble.r), Dots(2 * bubble.r)));
    painter.drawText(box, Qt::AlignCenter, QString(QChar(bubble.letter)));
  }
}

}  // namespace

QByteArray AnswerSheetsPdf(const std::vector<SheetCode>& pages) {
  // Empty input gives an empty byte array, and no paper is read.
  if (pages.empty()) return {};
  const sheet::SheetLayout& layout = sheet::LayoutFor(pages.front().paper);
  const QPageSize paper(QSizeF(layout.width_pt, layout.height_pt), QPageSize::Point);
  // The layout places everything from the sheet's own edge, inside its printable margin.
  const QPageLayout page_layout(paper, QPageLayout::Portrait, QMarginsF());
  std::vector<platform::PagePainter> painters;
  for (const SheetCode& code : pages) {
    // code.page counts from 1, so page 1 uses layout.pages[0].
    const PageLayout& page = layout.pages[static_cast<std::size_t>(code.page - 1)];
    // The lambda holds references to `code` and `page`. It must run inside PdfPages, while `pages`
    // and the layout are still alive.
    painters.emplace_back([&code, &page](QPainter& painter) { PaintPage(painter, code, page); });
  }
  return platform::PdfPages(painters, page_layout, kDotsPerInch, "Vantor answer sheets");
}

}  // namespace vantor
