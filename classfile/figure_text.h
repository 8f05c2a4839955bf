#pragma once

#include <cstdint>
#include <string>

namespace vantor::classfile {

// How the item analysis and the summary page write their figures, so that both say the same.

// 12.5 for 125 tenths.
std::string TenthsText(std::int64_t tenths);

// 21 or 21.5 for 42 or 43 halves.
std::string HalvesText(int halves);

// The value to `places` decimals: 0.417 for 0.41666 and 3 places.
std::string DecimalText(double value, int places);

// numerator / denominator in tenths, halves rounded away from zero; both must be at least 0,
// and the denominator more.
std::int64_t RoundedTenths(std::uint64_t numerator, std::uint64_t denominator);

}  // namespace vantor::classfile
