#include "scan/marker_finder.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "scan/paper_light.h"

namespace vantor::scan {
namespace {

// Markers are looked for in a picture at most this many pixels on its longer side: plenty for a
// square a thirtieth of the page's height, and quick.
constexpr int kSearchSide = 1000;
// Darker than this share of the paper around it is ink, whatever the light.
constexpr double kInkShare = 0.55;
// A marker fills most of its bounding square, blurred corners and all; a filled bubble fills
// pi/4 of it, and is much smaller.
constexpr double kSquareFill = 0.8;
constexpr double kMaxSideRatio = 1.6;
// The four markers are printed the same size; on a tilted photo the near ones look larger.
constexpr double kMaxAreaRatio = 3;
// Enough candidates to find the four among a few square blots.
constexpr std::size_t kMostCandidates = 8;

struct Candidate {
  cv::Point2f centre;
  double area;
};

bool IsSolidSquare(const std::vector<cv::Point>& contour, double area,
                   const std::vector<std::vector<cv::Point>>& contours,
                   const std::vector<cv::Vec4i>& hierarchy, int index) {
  const cv::RotatedRect box = cv::minAreaRect(contour);
  const double sides = std::max(box.size.width, box.size.height) /
                       std::max(1.0f, std::min(box.size.width, box.size.height));
  if (sides > kMaxSideRatio || area < kSquareFill * box.size.area()) return false;
  // A code's finder pattern is a square too, but a hollow one.
  double holes = 0;
  for (int child = hierarchy[static_cast<std::size_t>(index)][2]; child >= 0;
       child = hierarchy[static_cast<std::size_t>(child)][0]) {
    holes += cv::contourArea(contours[static_cast<std::size_t>(child)]);
  }
  return holes < 0.05 * area;
}

double QuadArea(const std::array<cv::Point2f, 4>& corners) {
  std::vector<cv::Point2f> hull;
  cv::convexHull(std::vector<cv::Point2f>(corners.begin(), corners.end()), hull);
  return hull.size() == 4 ? cv::contourArea(hull) : 0;
}

// Clockwise on the screen, whose y axis points down.
std::array<cv::Point2f, 4> Clockwise(std::array<cv::Point2f, 4> corners) {
  const cv::Point2f middle = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
  std::ranges::sort(corners, {}, [&](const cv::Point2f& p) {
    return std::atan2(p.y - middle.y, p.x - middle.x);
  });
  return corners;
}

// Moves a centre found at the search's scale to the middle of the ink at full size.
cv::Point2f Refine(const cv::Mat& grey, cv::Point2f centre, double side) {
  const cv::Rect around = cv::Rect(cv::Point(static_cast<int>(centre.x - side),
                                             static_cast<int>(centre.y - side)),
                                   cv::Size(static_cast<int>(2 * side), static_cast<int>(2 * side))) &
                          cv::Rect(0, 0, grey.cols, grey.rows);
  if (around.area() == 0) return centre;
  cv::Mat ink;
  cv::threshold(grey(around), ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(ink, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  const cv::Point2f local = centre - cv::Point2f(around.tl());
  double best = -1;
  cv::Point2f refined = centre;
  for (const auto& contour : contours) {
    if (cv::pointPolygonTest(contour, local, false) < 0) continue;
    const cv::Moments m = cv::moments(contour);
    if (m.m00 > best) {
      best = m.m00;
      refined = cv::Point2f(static_cast<float>(m.m10 / m.m00), static_cast<float>(m.m01 / m.m00)) +
                cv::Point2f(around.tl());
    }
  }
  return refined;
}

}  // namespace

std::optional<std::array<cv::Point2f, 4>> FindMarkers(const cv::Mat& grey) {
  // Shrunk by a whole factor, which is quick.
  const int factor = std::max(1, (std::max(grey.cols, grey.rows) + kSearchSide - 1) / kSearchSide);
  const double scale = 1.0 / factor;
  const cv::Mat small = Shrink(grey, factor);
  cv::Mat ink = InkMask(small, kInkShare);

  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  cv::findContours(ink, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
  const double least_area = std::pow(kSearchSide / 150.0, 2);
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    if (hierarchy[i][3] >= 0) continue;  // a hole's outline
    const double area = cv::contourArea(contours[i]);
    if (area < least_area) continue;
    if (!IsSolidSquare(contours[i], area, contours, hierarchy, static_cast<int>(i))) continue;
    const cv::Moments m = cv::moments(contours[i]);
    candidates.push_back(
        {cv::Point2f(static_cast<float>(m.m10 / m.m00), static_cast<float>(m.m01 / m.m00)), area});
  }
  std::ranges::sort(candidates, std::greater{}, &Candidate::area);
  if (candidates.size() > kMostCandidates) candidates.resize(kMostCandidates);
  if (candidates.size() < 4) return std::nullopt;

  // The four alike in size that span the widest shape.
  double widest = 0;
  std::array<std::size_t, 4> best{};
  const std::size_t n = candidates.size();
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      for (std::size_t c = b + 1; c < n; ++c)
        for (std::size_t d = c + 1; d < n; ++d) {
          if (candidates[a].area > kMaxAreaRatio * candidates[d].area) continue;
          const double area = QuadArea({candidates[a].centre, candidates[b].centre,
                                        candidates[c].centre, candidates[d].centre});
          if (area > widest) {
            widest = area;
            best = {a, b, c, d};
          }
        }
  if (widest == 0) return std::nullopt;

  std::array<cv::Point2f, 4> corners;
  for (std::size_t i = 0; i < 4; ++i) {
    const Candidate& found = candidates[best[i]];
    corners[i] = Refine(grey, found.centre / scale, std::sqrt(found.area) / scale);
  }
  return Clockwise(corners);
}

}  // namespace vantor::scan
