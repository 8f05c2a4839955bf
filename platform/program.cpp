#include "platform/program.h"

#include <QApplication>
#include <QWidget>

namespace vantor::platform {

void EndProgram() {
  // Hidden first, so that no window lingers while the event loops unwind.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QApplication::exit(0);
}

}  // namespace vantor::platform
