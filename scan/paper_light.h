#pragma once

#include <opencv2/core.hpp>

namespace vantor::scan {

// The brightness of the bare paper at every pixel of a grey picture, ink taken out: what the
// light falling on the page would show without print. Dark shapes up to `ink_side` pixels
// across vanish from it.
cv::Mat PaperLight(const cv::Mat& grey, int ink_side);

// Pixels darker than `share` of the paper around them, as 255, the rest 0: ink on the page
// whether it lies in bright light or in shade.
cv::Mat InkMask(const cv::Mat& grey, double share);

}  // namespace vantor::scan
