#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "core/report_row.h"
#include "core/test_id.h"

namespace vantor {

// The top of the conversion chart, which every test and the Composite can reach.
inline constexpr std::int16_t kHighestScale = 36;

// An inclusive run of raw scores.
struct RawBand {
  std::int16_t first;
  std::int16_t last;

  [[nodiscard]] constexpr bool Contains(std::int16_t raw) const {
    return first <= raw && raw <= last;
  }
};

// A scale score that no raw score of the row gives.
inline constexpr RawBand kNoRaw{1, 0};
// Every raw score below 5, however low.
inline constexpr RawBand kBelow5{std::numeric_limits<std::int16_t>::min(), 4};

struct Band {
  std::int16_t scale;
  RawBand raw;
};

// Raw score to scale score for one row of the results table.
class ScaleTable {
 public:
  constexpr explicit ScaleTable(std::span<const Band> bands) : bands_(bands) {
    for (std::size_t raw = 0; raw < by_raw_.size(); ++raw) {
      by_raw_[raw] = Search(static_cast<std::int16_t>(raw));
    }
  }

  // The scale score of the first band holding the raw score, trying the lowest raw scores
  // first; 0 when no band holds it.
  [[nodiscard]] constexpr std::int16_t Lookup(std::int16_t raw) const {
    if (raw >= 0 && static_cast<std::size_t>(raw) < by_raw_.size()) {
      return by_raw_[static_cast<std::size_t>(raw)];
    }
    return Search(raw);
  }

  [[nodiscard]] constexpr std::span<const Band> bands() const { return bands_; }

 private:
  [[nodiscard]] constexpr std::int16_t Search(std::int16_t raw) const {
    for (const Band& band : bands_) {
      if (band.raw.Contains(raw)) return band.scale;
    }
    return 0;
  }

  std::span<const Band> bands_;
  // Search's answers for every raw score a test can reach, worked out once at compile time.
  std::array<std::int16_t, kMostQuestions + 1> by_raw_{};
};

// The table of a test or subscore row; the Composite has none (std::invalid_argument).
const ScaleTable& ScaleTableFor(ReportRow row);

}  // namespace vantor
