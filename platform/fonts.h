#pragma once

#include <QFont>

namespace vantor::platform {

// The design's two sizes: small for check boxes, counts and the table, large for buttons.
inline constexpr double kSmallPoints = 7.8;
inline constexpr double kLargePoints = 9.6;

// The windows' design face at a point size, or the closest installed face where it is missing.
QFont DesignFont(double points, bool bold = false);

}  // namespace vantor::platform
