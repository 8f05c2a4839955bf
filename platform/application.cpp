#include "platform/application.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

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
};

}  // namespace

void PrepareApplication() {
  QApplication::setStyle(new DesignStyle);
  QApplication::setFont(DesignFont(kSmallPoints));
  InstallAccessibleRoles();
}

}  // namespace vantor::platform
