#pragma once

#include <QColor>

namespace vantor::platform {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as readability
// guidelines for text measure it.
double ContrastRatio(const QColor& a, const QColor& b);

// The red that marks something still to do, as close to pure red as stays readable (4.5:1) on
// `background`: darker on light backgrounds, lighter on dark ones.
QColor ReadableRed(const QColor& background);

}  // namespace vantor::platform
