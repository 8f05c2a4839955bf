#include "platform/fonts.h"

#include <QApplication>

namespace vantor::platform {
namespace {

constexpr double kDefaultPoints = 7.8;

}  // namespace

QFont DesignFont(double points, bool bold) {
  // Liberation Sans shares Arial's widths, which fit the boxes drawn for the design face.
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void UseDesignFontByDefault() { QApplication::setFont(DesignFont(kDefaultPoints)); }

}  // namespace vantor::platform
