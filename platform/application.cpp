#include "platform/application.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include "platform/accessibility.h"
#include "platform/fonts.h"

namespace vantor::platform {
namespace {

// Fusion with the compact check box of the design's toolkit: a 13-pixel indicator 4 pixels from
// its caption, so that "18.  G" in bold fits its 732-twip box. A desktop's own style could
// draw larger indicators and clip the captions, so the style is the same everywhere.
class DesignStyle final : public QProxyStyle {
 public:
  DesignStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight: return 13;
      case PM_CheckBoxLabelSpacing: return 4;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  // A frame's caption sits on its top line, as the layouts were drawn, rather than above it,
  // where Fusion puts it and where the line would run through the frame's first row of text.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr || box->text.isEmpty()) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const int text_height = box->fontMetrics.height();
    const QRect caption(box->rect.left() + kCaptionIndent, box->rect.top(),
                        box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionGap,
                        text_height);
    painter->save();
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    painter->setPen(box->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box->rect.adjusted(0, text_height / 2, -1, -1));
    painter->restore();
    proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                          box->state & State_Enabled, box->text, QPalette::WindowText);
  }

 private:
  static constexpr int kCaptionIndent = 6;
  static constexpr int kCaptionGap = 2;
};

}  // namespace

void PrepareApplication() {
  QApplication::setStyle(new DesignStyle);
  QApplication::setFont(DesignFont(kSmallPoints));
  InstallAccessibleRoles();
}

}  // namespace vantor::platform
