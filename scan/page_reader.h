#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "scan/mark_decision.h"
#include "sheet/sheet_code.h"

namespace vantor::scan {

// Pixels per point of a straightened page.
inline constexpr double kPixelsPerPoint = 2;

// One page as read: who it is, every question on it, and, when asked for and a question is
// doubtful, the page straightened and upright at kPixelsPerPoint, for the tutor to look at.
struct PageRead {
  std::string error;  // empty when the page was read; otherwise what is wrong with it
  sheet::SheetCode code;
  std::vector<QuestionMarks> questions;
  cv::Mat upright;  // empty unless asked for and something is doubtful
};

// Reads one picture of one page, in grey, at any angle; with `straighten`, also the upright page
// when a question is doubtful.
PageRead ReadPage(const cv::Mat& grey, bool straighten = false);

}  // namespace vantor::scan
