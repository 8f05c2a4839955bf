/*
 * Turns figures into the text the reports show, using integer arithmetic where rounding matters.
 */
#include "classfile/figure_text.h"

#include <cstdio>

namespace vantor::classfile {

std::string TenthsText(std::int64_t tenths) {
  // The sign is split off first because C++ division truncates toward zero: -5 tenths would
  // otherwise give 0 and -5 and lose the sign.
  const std::string sign = tenths < 0 ? "-" : "";
  const std::int64_t size = tenths < 0 ? -tenths : tenths;
  return sign + std::to_string(size / 10) + "." + std::to_string(size % 10);
}

std::string HalvesText(int halves) {
  return std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "");
}

std::string DecimalText(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// Adding d to 20n before dividing by 2d adds half a tenth and floors: 49 / 4 gives (980 + 4) / 8 =
// 123, that is 12.3.
std::int64_t RoundedTenths(std::uint64_t numerator, std::uint64_t denominator) {
  // Integers all the way, so that 12.25 is 12.3 and never 12.2 through a binary fraction.
  return static_cast<std::int64_t>((20 * numerator + denominator) / (2 * denominator));
}

}  // namespace vantor::classfile
