#include "platform/display.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace vantor::platform {
namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// Qt may log from its own threads while it connects, so the hold is shared under a lock.
std::mutex held_lock;
std::vector<HeldMessage> held;
QByteArray failure_line;

// The platform the user asked for, by QT_QPA_PLATFORM or -platform, or empty.
QByteArray ChosenPlatform(int argc, char* argv[]) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return argv[i + 1];
    }
  }
  return qgetenv("QT_QPA_PLATFORM");
}

QByteArray FailureLine(const QByteArray& platform) {
  QStringList displays;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) displays << QString("%1=%2").arg(variable, value);
  }
  QString reason;
  if (displays.isEmpty()) {
    reason = platform.isEmpty()
                 ? QString("no DISPLAY or WAYLAND_DISPLAY is set")
                 : QString("the platform \"%1\" could not be started").arg(platform);
  } else {
    reason = displays.size() == 1
                 ? QString("%1 could not be opened").arg(displays[0])
                 : QString("neither %1 nor %2 could be opened").arg(displays[0], displays[1]);
    if (!platform.isEmpty()) reason += QString(" with the platform \"%1\"").arg(platform);
  }
  return "vantor: cannot open a display: " + reason.toLocal8Bit() + '\n';
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt's own words advise reinstalling; the user needs to know which display failed.
    std::fflush(stdout);
    std::fputs(failure_line.constData(), stderr);
    std::fflush(stderr);
    // Qt is half started: running its destructors now could crash where an abort did before.
    std::_Exit(1);
  }
  const std::lock_guard lock(held_lock);
  held.push_back({type, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char* argv[]) {
  failure_line = FailureLine(ChosenPlatform(argc, argv));
  const QtMessageHandler previous = qInstallMessageHandler(HoldOrFail);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);

  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(held_lock);
    messages.swap(held);
  }
  // Started after all: whatever Qt said on the way still deserves to be seen.
  for (const HeldMessage& message : messages) {
    const char* category = message.category.isNull() ? nullptr : message.category.constData();
    previous(message.type, QMessageLogContext(nullptr, 0, nullptr, category), message.text);
  }
  return application;
}

}  // namespace vantor::platform
