#pragma once

#include <QFont>

class QWidget;

namespace vantor::platform {

// The design's two sizes: small for check boxes, counts and the table, large for buttons.
inline constexpr double kSmallPoints = 7.8;
inline constexpr double kLargePoints = 9.6;

// The windows' design face at a point size, or the closest installed face where it is missing.
// Every property is fixed, so nothing of an application font that a desktop theme sets leaks in.
QFont DesignFont(double points, bool bold = false);

// Gives `window` the design face at the small size, which its controls without a font of their
// own inherit instead of the application font.
void UseDesignFont(QWidget& window);

}  // namespace vantor::platform
