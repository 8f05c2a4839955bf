#include "platform/icon.h"

namespace vantor::platform {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icons/vantor-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace vantor::platform
