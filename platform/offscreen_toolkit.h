#pragma once

#include <QGuiApplication>
#include <memory>

namespace vantor::platform {

// The window toolkit for a command-line program that draws pages without a display: on the
// offscreen platform, with Qt's own remarks (a missing runtime folder, say) kept from the user
// and its faults shown as "PROGRAM: what". None when the toolkit is running already.
std::unique_ptr<QGuiApplication> StartOffscreenToolkit(const char* program);

}  // namespace vantor::platform
