#include "scan/paper_light.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace vantor::scan {
namespace {

// The light is worked out on a picture this many times smaller: it changes slowly.
constexpr int kShrink = 8;

}  // namespace

cv::Mat PaperLight(const cv::Mat& grey, int ink_side) {
  cv::Mat small;
  cv::resize(grey, small, cv::Size(std::max(1, grey.cols / kShrink), std::max(1, grey.rows / kShrink)),
             0, 0, cv::INTER_AREA);
  // The brightest pixel nearby is paper, for no ink shape is wider than the window.
  const int side = std::max(3, ink_side / kShrink + 2) | 1;
  cv::dilate(small, small, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side)));
  cv::blur(small, small, cv::Size(side, side));
  cv::Mat light;
  cv::resize(small, light, grey.size(), 0, 0, cv::INTER_LINEAR);
  return light;
}

cv::Mat InkMask(const cv::Mat& grey, double share) {
  const int ink_side = std::max(grey.cols, grey.rows) / 12;
  cv::Mat light = PaperLight(grey, ink_side);
  cv::Mat threshold;
  light.convertTo(threshold, CV_8U, share);
  cv::Mat ink;
  cv::compare(grey, threshold, ink, cv::CMP_LT);
  return ink;
}

}  // namespace vantor::scan
