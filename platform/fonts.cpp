#include "platform/fonts.h"

#include <QStringList>

namespace vantor::platform {

QFont DesignFont(double points, bool bold) {
  // Liberation Sans shares Arial's widths, which fit the boxes drawn for the design face.
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace vantor::platform
