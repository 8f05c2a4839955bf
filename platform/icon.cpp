#include "platform/icon.h"

#include <QImageReader>
#include <QPixmap>

namespace vantor::platform {

QIcon ProgramIcon() {
  QIcon icon;
  // The sizes a title bar and a task bar ask for. Naming the format spares start-up the
  // loading of every image plugin just to recognise a PNG.
  for (int size : {16, 24, 32, 48, 64}) {
    QImageReader reader(QString(":/icons/vantor-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace vantor::platform
