/*
 * Starts the Vantor desktop program. It answers --help or --version before any display is opened,
 * then starts the application on the display and refuses any arguments left over with exit status
 * 2. It then shows the main window over one ScoreSheet and the Qt print service until the event
 * loop ends.
 */
#include <QApplication>

#include "core/score_sheet.h"
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/display.h"
#include "platform/icon.h"
#include "platform/printing.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication::setApplicationName("Vantor");
  QApplication::setApplicationVersion(VANTOR_VERSION);
  vantor::platform::CommandLine command_line;
  if (command_line.AnswerHelpOrVersion(argc, argv)) return 0;
  const auto app = vantor::platform::StartOnDisplay(argc, argv);
  if (!command_line.AcceptTheRest()) return 2;
  QApplication::setDesktopFileName("org.vantor.Vantor");
  QApplication::setWindowIcon(vantor::platform::ProgramIcon());
  vantor::platform::PrepareApplication();

  vantor::ScoreSheet sheet;
  vantor::platform::QtPrintService printing;
  vantor::MainWindow main_window(sheet, printing);
  main_window.show();
  return QApplication::exec();
}
