#include "platform/fonts.h"

#include <QStringList>
#include <QWidget>

namespace vantor::platform {

QFont DesignFont(double points, bool bold) {
  // Liberation Sans shares Arial's widths, which fit the boxes drawn for the design face.
  QFont font(QStringList{});
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

void UseDesignFont(QWidget& window) { window.setFont(DesignFont(kSmallPoints)); }

}  // namespace vantor::platform
