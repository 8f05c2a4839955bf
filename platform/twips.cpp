/*
 * Converts twips to device pixels at the primary screen's logical DPI, rounding to the nearest
 * pixel.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vantor::platform {
double LogicalDpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInch(); }

int ToPixels(double twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi() / double{kTwipsPerInch}));
}

QSize ToPixels(double width, double height) { return {ToPixels(width), ToPixels(height)}; }

QRect ToPixels(const TwipsRect& rect) {
  const int left = ToPixels(rect.left);
  const int top = ToPixels(rect.top);
  // QRect's right and bottom are inclusive, hence the -1: at 96 DPI, left 0 and width 1440 give
  // pixels 0 to 95.
  return {QPoint(left, top), QPoint(ToPixels(rect.left + rect.width) - 1,
                                    ToPixels(rect.top + rect.height) - 1)};
}

}  // namespace vantor::platform
