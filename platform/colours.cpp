#include "platform/colours.h"

#include <algorithm>
#include <cmath>

namespace vantor::platform {
namespace {

constexpr double kReadable = 4.5;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableRed(const QColor& background) {
  // Light backgrounds get pure red darkened step by step, dark ones pure red mixed with white.
  // The last steps are black and white, one of which reaches 4.6:1 on any colour at all.
  const bool light = ContrastRatio(background, Qt::black) >= ContrastRatio(background, Qt::white);
  for (int step = 0; step < 255; ++step) {
    const QColor red = light ? QColor(255 - step, 0, 0) : QColor(255, step, step);
    if (ContrastRatio(red, background) >= kReadable) return red;
  }
  return light ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace vantor::platform
