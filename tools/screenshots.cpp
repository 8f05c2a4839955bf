// Renders the README's screenshots from the real windows, with a sample student's ticks.
// Usage: vantor_screenshots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "core/score_sheet.h"
#include "platform/application.h"
#include "platform/printing.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"

namespace {

// Misses every fourth question of English and Science, every third of Math and Reading.
vantor::ScoreSheet SampleStudent() {
  vantor::ScoreSheet sheet;
  for (vantor::TestId test : vantor::kAllTests) {
    const int every = test == vantor::TestId::English || test == vantor::TestId::Science ? 4 : 3;
    vantor::MarkQuestions(sheet, test, [every](int q) { return q % every != 0; });
  }
  return sheet;
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  QApplication::processEvents();
  const QString path = folder.filePath(name);
  if (window.grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// A dark desktop palette like the ones platform themes set: light text on dark grey.
QPalette DarkPalette() {
  QPalette palette(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, Qt::white);
  }
  palette.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
  palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
  return palette;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  vantor::platform::PrepareApplication();
  const QDir folder(QString::fromLocal8Bit(argv[1]));

  vantor::ScoreSheet sheet = SampleStudent();
  vantor::platform::QtPrintService printing;
  vantor::MainWindow main_window(sheet, printing);
  main_window.show();
  std::unique_ptr<vantor::SectionWindow> english(
      vantor::SectionWindow::Load(vantor::kEnglishConfig, sheet));
  std::unique_ptr<vantor::ResultsWindow> results(vantor::ResultsWindow::Load(sheet, printing));
  results->show();

  const bool saved = Save(main_window, folder, "main-window.png") &&
                     Save(*english, folder, "english-window.png") &&
                     Save(*results, folder, "results-window.png");
  // Set once the windows are open, as a desktop theme does.
  QApplication::setPalette(DarkPalette());
  const bool saved_dark = saved && Save(*english, folder, "english-window-dark.png");
  return saved_dark ? 0 : 1;
}
