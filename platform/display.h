#pragma once

#include <QApplication>
#include <memory>

namespace vantor::platform {

// Starts Qt on the user's display. Where no display can be opened, it writes one line naming
// the display it was given (or saying none was) on standard error and ends the program with
// status 1, instead of Qt's abort. Qt's own messages from the attempt are held back until the
// display is open, so that a failure reads as that one line.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char* argv[]);

}  // namespace vantor::platform
