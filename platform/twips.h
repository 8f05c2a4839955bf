#pragma once

#include <QRect>
#include <QSize>

namespace vantor::platform {

// Positions and sizes as the windows are designed: in twips, 1440 to the logical inch.
inline constexpr int kTwipsPerInch = 1440;

struct TwipsRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The screen's logical dots per inch, which Qt also uses to size fonts given in points, so
// geometry and text scale together.
double LogicalDpi();

int ToPixels(double twips);
QSize ToPixels(double width, double height);
// Edges are converted one by one, so that boxes designed edge to edge stay edge to edge.
QRect ToPixels(const TwipsRect& rect);

}  // namespace vantor::platform
