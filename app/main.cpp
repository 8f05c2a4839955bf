#include <QApplication>

#include "core/score_sheet.h"
#include "platform/appearance.h"
#include "platform/icon.h"
#include "platform/printing.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vantor");
  QApplication::setDesktopFileName("org.vantor.Vantor");
  QApplication::setWindowIcon(vantor::platform::ProgramIcon());
  vantor::platform::UseDesignAppearance();

  vantor::ScoreSheet sheet;
  vantor::platform::QtPrintService printing;
  vantor::MainWindow main_window(sheet, printing);
  main_window.show();
  return QApplication::exec();
}
