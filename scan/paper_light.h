#pragma once

#include <opencv2/core.hpp>

namespace vantor::scan {

// `grey` made `factor` times smaller, each pixel the mean of those it covers; the few pixels
// past the last whole block at the right and bottom edges are left out. Whole blocks keep
// OpenCV on its fast path.
cv::Mat Shrink(const cv::Mat& grey, int factor);

// The brightness of the bare paper in a grey picture, ink taken out: what the light falling on
// the page would show without print. Dark shapes up to `ink_side` pixels across vanish from it.
// It changes slowly, so it is kept kLightShrink times smaller than the picture.
inline constexpr int kLightShrink = 8;
cv::Mat PaperLight(const cv::Mat& grey, int ink_side);

// Pixels darker than `share` of the paper around them, as 255, the rest 0: ink on the page
// whether it lies in bright light or in shade.
cv::Mat InkMask(const cv::Mat& grey, double share);

}  // namespace vantor::scan
