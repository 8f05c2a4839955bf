#include "scan/page_reader.h"

#include <ZXing/ReadBarcode.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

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

// How dark each bubble reads, from 0 for the paper around it to 1 for black.
std::vector<double> Darkness(const cv::Mat& upright, const sheet::PageLayout& page) {
  const double r = page.bubbles.front().r * kPixelsPerPoint;
  const int side = static_cast<int>(std::ceil(2 * kOuterRadius * r)) + 1;
  cv::Mat ring = cv::Mat::zeros(side, side, CV_8U);
  cv::circle(ring, {side / 2, side / 2}, static_cast<int>(std::lround(kOuterRadius * r)), 255,
             cv::FILLED);
  cv::circle(ring, {side / 2, side / 2}, static_cast<int>(std::lround(kInnerRadius * r)), 0,
             cv::FILLED);
  // A filled bubble is the widest ink the light must not follow.
  const cv::Mat light =
      PaperLight(upright, static_cast<int>(4 * page.bubbles.front().r * kPixelsPerPoint));
  const cv::Rect whole(0, 0, upright.cols, upright.rows);
  std::vector<double> darkness;
  darkness.reserve(page.bubbles.size());
  for (const sheet::Bubble& bubble : page.bubbles) {
    const cv::Point centre(static_cast<int>(std::lround(bubble.x * kPixelsPerPoint)),
                           static_cast<int>(std::lround(bubble.y * kPixelsPerPoint)));
    const cv::Rect box(centre - cv::Point(side / 2, side / 2), cv::Size(side, side));
    if ((box & whole) != box) {
      darkness.push_back(0);
      continue;
    }
    const double ink = cv::mean(upright(box), ring)[0];
    const double paper = std::max(1.0, static_cast<double>(light.at<std::uint8_t>(centre)));
    darkness.push_back(std::clamp(1 - ink / paper, 0.0, 1.0));
  }
  return darkness;
}

// True when each marker of the straightened page is solid ink with bare paper around it: what
// four wrong squares taken for markers would not give. Ink and paper are compared where they
// lie, for the light may fall off across the page.
bool MarkersInPlace(const cv::Mat& upright, const sheet::PageLayout& page) {
  const cv::Rect whole(0, 0, upright.cols, upright.rows);
  for (const sheet::Square& marker : page.markers) {
    const double side = marker.size * kPixelsPerPoint;
    const cv::Point2d centre(Centre(marker).x * kPixelsPerPoint, Centre(marker).y * kPixelsPerPoint);
    auto mean_at = [&](cv::Point2d at, double width) {
      const cv::Rect box(cv::Point(static_cast<int>(at.x - width / 2), static_cast<int>(at.y - width / 2)),
                         cv::Size(static_cast<int>(width), static_cast<int>(width)));
      return (box & whole) == box ? cv::mean(upright(box))[0] : -1;
    };
    const double ink = mean_at(centre, side / 2);
    if (ink < 0) return false;
    for (const cv::Point2d step : {cv::Point2d(1, 0), cv::Point2d(-1, 0), cv::Point2d(0, 1),
                                   cv::Point2d(0, -1)}) {
      const double around = mean_at(centre + step * side * 0.85, side / 4);
      if (around >= 0 && ink > around / 2) return false;
    }
  }
  return true;
}

}  // namespace

PageRead ReadPage(const cv::Mat& grey) {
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
  for (const sheet::Paper paper : sheet::kAllPapers) {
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
  cv::warpPerspective(grey, read.upright,
                      Scaled(PageToPicture(page, *corners, turn), kPixelsPerPoint),
                      cv::Size(static_cast<int>(layout.width_pt * kPixelsPerPoint),
                               static_cast<int>(layout.height_pt * kPixelsPerPoint)),
                      cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  if (!MarkersInPlace(read.upright, page)) {
    read.error = "its corner markers are not where the sheet prints them";
    return read;
  }
  read.questions = DecideMarks(page, Darkness(read.upright, page));
  return read;
}

}  // namespace vantor::scan
