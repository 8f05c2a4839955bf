#include "app/toolkit.h"

#include <QLocale>
#include <cstdio>

namespace vantor {

std::unique_ptr<QGuiApplication> StartToolkit() {
  if (QGuiApplication::instance() != nullptr) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "vantor-score: %s\n", qPrintable(message));
    }
  });
  static int argc = 1;
  static char name[] = "vantor-score";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

QPageSize PageSizeOf(std::optional<cli::Paper> paper) {
  if (!paper) {
    paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? cli::Paper::Letter
                                                                             : cli::Paper::A4;
  }
  return QPageSize(*paper == cli::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace vantor
