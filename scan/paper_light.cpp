/*
 * Estimates how bright the bare paper is under uneven light, and uses that to find ink. Shrink
 * averages whole blocks. PaperLight dilates the shrunk picture so each pixel takes the brightest
 * value near it, then smooths it. InkMask scales that estimate back up and marks the pixels darker
 * than a share of it.
 */
#include "scan/paper_light.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace vantor::scan {
cv::Mat Shrink(const cv::Mat& grey, int factor) {
  const cv::Size blocks(std::max(1, grey.cols / factor), std::max(1, grey.rows / factor));
  const cv::Rect whole_blocks(0, 0, std::min(grey.cols, blocks.width * factor),
                              std::min(grey.rows, blocks.height * factor));
  cv::Mat small;
  cv::resize(grey(whole_blocks), small, blocks, 0, 0, cv::INTER_AREA);
  return small;
}

cv::Mat PaperLight(const cv::Mat& grey, int ink_side) {
  cv::Mat small = Shrink(grey, kLightShrink);
  // The brightest pixel nearby is paper, for no ink shape is wider than the window.
  const int side = std::max(3, ink_side / kLightShrink + 2) | 1;
  cv::dilate(small, small, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side)));
  cv::blur(small, small, cv::Size(side, side));
  return small;
}

cv::Mat InkMask(const cv::Mat& grey, double share) {
  const int ink_side = std::max(grey.cols, grey.rows) / 12;
  cv::Mat light;
  cv::resize(PaperLight(grey, ink_side), light, grey.size(), 0, 0, cv::INTER_LINEAR);
  cv::Mat threshold;
  light.convertTo(threshold, CV_8U, share);
  cv::Mat ink;
  cv::compare(grey, threshold, ink, cv::CMP_LT);
  return ink;
}

}  // namespace vantor::scan
