#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <optional>

namespace vantor::scan {

// The centres of a sheet's four corner markers in a grey picture of it, in pixels, clockwise as
// the picture shows them, from any one of them. None unless four solid squares of one size
// stand out at the corners of a four-sided shape: a page with a marker hidden or torn off is
// refused rather than guessed at.
std::optional<std::array<cv::Point2f, 4>> FindMarkers(const cv::Mat& grey);

}  // namespace vantor::scan
