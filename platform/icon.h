#pragma once

#include <QIcon>

namespace vantor::platform {

// The program's icon, the same on every window and in the desktop menu.
QIcon ProgramIcon();

}  // namespace vantor::platform
