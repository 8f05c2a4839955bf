#include "scan/page_reader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "scan/marker_finder.h"
#include "scan/paper_light.h"

namespace vantor::scan {
namespace {

// The code is read from a crop of its own at this many pixels per point, with this much clear
// paper around it.
constexpr double kCodePixelsPerPoint = 3;
constexpr double kCodeQuietPoints = 10;
// A code read at a wider angle than this is not the page's way up: the crop came from elsewhere.
constexpr int kMostCodeTurn = 30;
// Bubbles are measured in a ring between these shares of their radius: clear of the printed
// letter inside and of the printed circle outside, so every empty bubble reads alike.
constexpr double kInnerRadius = 0.55;
constexpr double kOuterRadius = 0.8;

cv::Point2f Centre(const sheet::Square& square) {
  return {static_cast<float>(square.x + square.size / 2),
          static_cast<float>(square.y + square.size / 2)};
}

// From points on the page to pixels of the picture, with the page's top-left marker at
// `corners[turn]`.
cv::Mat PageToPicture(const sheet::PageLayout& page, const std::array<cv::Point2f, 4>& corners,
                      std::size_t turn) {
  std::array<cv::Point2f, 4> on_page;
  std::array<cv::Point2f, 4> in_picture;
  for (std::size_t i = 0; i < 4; ++i) {
    on_page[i] = Centre(page.markers[i]);
    in_picture[i] = corners[(i + turn) % 4];
  }
  cv::Mat transform = cv::getPerspectiveTransform(on_page.data(), in_picture.data());
  return transform;
}

cv::Mat Scaled(const cv::Mat& page_to_picture, double pixels_per_point, cv::Point2d origin = {}) {
  const cv::Mat to_points = (cv::Mat_<double>(3, 3) << 1 / pixels_per_point, 0, origin.x, 0,
                             1 / pixels_per_point, origin.y, 0, 0, 1);
  return page_to_picture * to_points;
}

std::optional<sheet::SheetCode> ReadCode(const cv::Mat& grey, const cv::Mat& page_to_picture,
                                         const sheet::Square& box) {
  const double side = box.size + 2 * kCodeQuietPoints;
  const int pixels = static_cast<int>(std::lround(side * kCodePixelsPerPoint));
  cv::Mat crop;
  cv::warpPerspective(
      grey, crop,
      Scaled(page_to_picture, kCodePixelsPerPoint,
             {box.x - kCodeQuietPoints, box.y - kCodeQuietPoints}),
      cv::Size(pixels, pixels), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  const auto hints = ZXing::DecodeHints()
                         .setFormats(ZXing::BarcodeFormat::QRCode)
                         .setTryRotate(false)
                         .setTryDownscale(false)
                         .setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(
      ZXing::ImageView(crop.data, crop.cols, crop.rows, ZXing::ImageFormat::Lum,
                       static_cast<int>(crop.step)),
      hints);
  if (!result.isValid()) return std::nullopt;
  const int turn = ((result.orientation() % 360) + 360) % 360;
  if (turn > kMostCodeTurn && turn < 360 - kMostCodeTurn) return std::nullopt;
  auto code = sheet::ParseCodeText(result.text());
  // Something that reads, but not as a sheet: another program's code stands where ours would.
  if (!code) return sheet::SheetCode{};
  return code;
}

// Where points of the page lie in the picture, and how many pixels a point spans there.
class PageInPicture {
 public:
  explicit PageInPicture(cv::Mat page_to_picture) : transform_(std::move(page_to_picture)) {}

  [[nodiscard]] cv::Point2d At(double x, double y) const {
    const cv::Matx33d& m = transform_;
    const double w = m(2, 0) * x + m(2, 1) * y + m(2, 2);
    return {(m(0, 0) * x + m(0, 1) * y + m(0, 2)) / w, (m(1, 0) * x + m(1, 1) * y + m(1, 2)) / w};
  }
  // A photo's tilt stretches the page unevenly; over a bubble the mean stretch will do.
  [[nodiscard]] double PixelsPerPoint(double x, double y) const {
    return (cv::norm(At(x + 1, y) - At(x - 1, y)) + cv::norm(At(x, y + 1) - At(x, y - 1))) / 4;
  }
  [[nodiscard]] const cv::Mat& transform() const { return transform_; }

 private:
  cv::Mat transform_;
};

// The mean grey of the picture in a ring around `centre` (pixels); -1 where it leaves the
// picture.
double RingMean(const cv::Mat& grey, cv::Point2d centre, double inner, double outer) {
  // Sixteenths of a pixel, so that the ring sits where the page puts it.
  constexpr int kShift = 4;
  constexpr double kOne = 1 << kShift;
  const int reach = static_cast<int>(std::ceil(outer)) + 1;
  const cv::Rect box(static_cast<int>(std::floor(centre.x)) - reach,
                     static_cast<int>(std::floor(centre.y)) - reach, 2 * reach + 1, 2 * reach + 1);
  if ((box & cv::Rect(0, 0, grey.cols, grey.rows)) != box) return -1;
  cv::Mat ring = cv::Mat::zeros(box.size(), CV_8U);
  const cv::Point at(static_cast<int>(std::lround((centre.x - box.x) * kOne)),
                     static_cast<int>(std::lround((centre.y - box.y) * kOne)));
  cv::circle(ring, at, static_cast<int>(std::lround(outer * kOne)), 255, cv::FILLED, cv::LINE_8,
             kShift);
  if (inner > 0) {
    cv::circle(ring, at, static_cast<int>(std::lround(inner * kOne)), 0, cv::FILLED, cv::LINE_8,
               kShift);
  }
  return cv::mean(grey(box), ring)[0];
}

// The paper's grey at `at` (pixels of the picture), from the shrunk light.
double PaperAt(const cv::Mat& light, cv::Point2d at) {
  const int x = std::clamp(static_cast<int>(at.x / kLightShrink), 0, light.cols - 1);
  const int y = std::clamp(static_cast<int>(at.y / kLightShrink), 0, light.rows - 1);
  return std::max(1.0, static_cast<double>(light.at<std::uint8_t>(y, x)));
}

// True when each marker is solid ink with bare paper around it, where the page puts them: what
// four wrong squares taken for markers would not give. Ink and paper are compared where they
// lie, for the light may fall off across the page.
bool MarkersInPlace(const cv::Mat& grey, const PageInPicture& page_in_picture,
                    const sheet::PageLayout& page) {
  for (const sheet::Square& marker : page.markers) {
    const cv::Point2f middle = Centre(marker);
    const double scale = page_in_picture.PixelsPerPoint(middle.x, middle.y);
    const double ink = RingMean(grey, page_in_picture.At(middle.x, middle.y), 0,
                                marker.size / 4 * scale);
    if (ink < 0) return false;
    for (const cv::Point2d step : {cv::Point2d(1, 0), cv::Point2d(-1, 0), cv::Point2d(0, 1),
                                   cv::Point2d(0, -1)}) {
      const cv::Point2d beside = cv::Point2d(middle) + step * marker.size * 0.85;
      const double paper = RingMean(grey, page_in_picture.At(beside.x, beside.y), 0,
                                    marker.size / 8 * scale);
      if (paper >= 0 && ink > paper / 2) return false;
    }
  }
  return true;
}

// How dark each bubble reads, from 0 for the paper around it to 1 for black, measured in the
// picture itself: straightening a whole page would cost more than reading it.
std::vector<double> Darkness(const cv::Mat& grey, const PageInPicture& page_in_picture,
                             const sheet::PageLayout& page) {
  const sheet::Bubble& any = page.bubbles.front();
  // A filled bubble is the widest ink the light must not follow.
  const cv::Mat light = PaperLight(
      grey, static_cast<int>(4 * any.r * page_in_picture.PixelsPerPoint(any.x, any.y)));
  std::vector<double> darkness;
  darkness.reserve(page.bubbles.size());
  for (const sheet::Bubble& bubble : page.bubbles) {
    const cv::Point2d centre = page_in_picture.At(bubble.x, bubble.y);
    const double scale = page_in_picture.PixelsPerPoint(bubble.x, bubble.y);
    const double ink =
        RingMean(grey, centre, kInnerRadius * bubble.r * scale, kOuterRadius * bubble.r * scale);
    darkness.push_back(ink < 0 ? 0 : std::clamp(1 - ink / PaperAt(light, centre), 0.0, 1.0));
  }
  return darkness;
}

}  // namespace

PageRead ReadPage(const cv::Mat& grey, bool straighten) {
  PageRead read;
  const auto corners = FindMarkers(grey);
  if (!corners) {
    read.error = "the four corner markers were not found";
    return read;
  }
  // The code stands at the same place beside the top-right marker on every paper; it says which
  // paper and page this is, and which marker is the top-left one.
  std::optional<sheet::SheetCode> code;
  std::size_t turn = 0;
  for (const Paper paper : sheet::kAllPapers) {
    const sheet::PageLayout& first = sheet::LayoutFor(paper).pages.front();
    for (turn = 0; turn < 4 && !code; ++turn) {
      code = ReadCode(grey, PageToPicture(first, *corners, turn), first.code);
    }
    if (code) break;
  }
  if (!code) {
    read.error = "its code could not be read";
    return read;
  }
  --turn;
  if (code->form.empty()) {
    read.error = "its code is not a Vantor answer sheet's";
    return read;
  }
  const sheet::SheetLayout& layout = sheet::LayoutFor(code->paper);
  if (code->form != sheet::FormId(layout) ||
      code->page > static_cast<int>(layout.pages.size())) {
    read.error = "it belongs to another form (" + code->form + ")";
    return read;
  }
  read.code = *code;
  const sheet::PageLayout& page = layout.pages[static_cast<std::size_t>(code->page - 1)];
  const PageInPicture page_in_picture(PageToPicture(page, *corners, turn));
  if (!MarkersInPlace(grey, page_in_picture, page)) {
    read.error = "its corner markers are not where the sheet prints them";
    return read;
  }
  read.questions = DecideMarks(page, Darkness(grey, page_in_picture, page));
  // Only a page with something to settle is straightened whole, for the tutor to look at.
  if (straighten && std::ranges::any_of(read.questions, &QuestionMarks::doubtful)) {
    cv::warpPerspective(grey, read.upright, Scaled(page_in_picture.transform(), kPixelsPerPoint),
                        cv::Size(static_cast<int>(layout.width_pt * kPixelsPerPoint),
                                 static_cast<int>(layout.height_pt * kPixelsPerPoint)),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  }
  return read;
}

}  // namespace vantor::scan
