#include "platform/offscreen_toolkit.h"

#include <cstdio>
#include <string>

namespace vantor::platform {
namespace {

// Qt keeps the arguments for as long as it runs, and a message handler is a plain function.
std::string g_program;
char* g_arguments[] = {nullptr, nullptr};
int g_argument_count = 1;

}  // namespace

std::unique_ptr<QGuiApplication> StartOffscreenToolkit(const char* program) {
  if (QGuiApplication::instance() != nullptr) return nullptr;
  g_program = program;
  g_arguments[0] = g_program.data();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "%s: %s\n", g_program.c_str(), qPrintable(message));
    }
  });
  return std::make_unique<QGuiApplication>(g_argument_count, g_arguments);
}

}  // namespace vantor::platform
