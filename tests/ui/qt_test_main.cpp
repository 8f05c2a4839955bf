#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"

int main(int argc, char* argv[]) {
  // Window tests run without a display unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vantor::platform::PrepareApplication();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
