#pragma once

#include <QFont>

namespace vantor::platform {

// The windows' design face at a point size, or the closest installed face where it is missing.
QFont DesignFont(double points, bool bold = false);

}  // namespace vantor::platform
