#include "ui/results_page.h"

#include <QPaintDevice>
#include <QPainter>

#include "platform/twips.h"
#include "ui/results_layout.h"

namespace vantor {
namespace {

using namespace results_layout;
using platform::kTwipsPerInch;

// Twips from the table's corner to the painter's device units.
class DeviceTwips {
 public:
  DeviceTwips(const QPaintDevice& device, QPointF origin)
      : x_(device.logicalDpiX() / double{kTwipsPerInch}),
        y_(device.logicalDpiY() / double{kTwipsPerInch}),
        origin_(origin) {}

  [[nodiscard]] QPointF operator()(double left, double top) const {
    return {(origin_.x() + left) * x_, (origin_.y() + top) * y_};
  }
  [[nodiscard]] QRectF operator()(const platform::TwipsRect& rect) const {
    return {(*this)(rect.left, rect.top), QSizeF(rect.width * x_, rect.height * y_)};
  }

 private:
  double x_;
  double y_;
  QPointF origin_;
};

// A line as the window draws it: `pixels` design pixels thick, centred on its ends.
platform::TwipsRect LineBox(const LineSpec& line) {
  const double thickness = line.pixels * kPixel;
  const double offset = (line.pixels / 2) * kPixel;
  if (line.y1 == line.y2) return {line.x1, line.y1 - offset, line.x2 - line.x1, thickness};
  return {line.x1 - offset, line.y1, thickness, line.y2 - line.y1};
}

void DrawText(QPainter& painter, const DeviceTwips& twips, const QFont& font, double left,
              double top, const QString& text) {
  painter.setFont(font);
  painter.drawText(QRectF(twips(left, top), QSizeF()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

void PaintResultsTable(QPainter& painter, const Evaluation& results, QPointF origin_twips) {
  const DeviceTwips twips(*painter.device(), origin_twips);
  painter.save();
  // Paper is white whatever the screen shows: text and lines are black.
  painter.setPen(Qt::black);
  for (const HeaderSpec& header : kHeaders) {
    DrawText(painter, twips, HeaderFont(), header.left, 0, header.caption);
  }
  for (const LineSpec& line : kLines) painter.fillRect(twips(LineBox(line)), Qt::black);
  for (const RowSpec& row : kRows) {
    const RowResult& result = results[Index(row.row)];
    const QFont font = FontOf(row.font);
    DrawText(painter, twips, font, row.left, row.top, row.caption);
    DrawText(painter, twips, font, kScaleLeft, row.top, ScaleText(result));
    DrawText(painter, twips, font, kPercentLeft, row.top, PercentText(result));
  }
  // The white tracks first, so that every bar lies above its own.
  const double pixel = twips(kPixel, 0).x() - twips(0, 0).x();
  for (const RowSpec& row : kRows) {
    DrawBorderedBox(painter, twips(BarRect(row, 100)), pixel, Qt::white);
  }
  for (const RowSpec& row : kRows) {
    DrawBorderedBox(painter, twips(BarRect(row, results[Index(row.row)].percent)), pixel,
                    ColourOf(row.bar));
  }
  painter.restore();
}

}  // namespace vantor
