#include <QApplication>
#include <cstdio>
#include <cstring>

#include "core/score_sheet.h"
#include "platform/application.h"
#include "platform/icon.h"
#include "platform/printing.h"
#include "ui/main_window.h"

namespace {

bool UserChosePlatform(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without a display Qt would abort with a core dump; say what is wrong instead.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      !UserChosePlatform(argc, argv)) {
    std::fputs("vantor: cannot open a display: no DISPLAY or WAYLAND_DISPLAY is set\n", stderr);
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Vantor");
  QApplication::setDesktopFileName("org.vantor.Vantor");
  QApplication::setWindowIcon(vantor::platform::ProgramIcon());
  vantor::platform::PrepareApplication();

  vantor::ScoreSheet sheet;
  vantor::platform::QtPrintService printing;
  vantor::MainWindow main_window(sheet, printing);
  main_window.show();
  return QApplication::exec();
}
