/*
 * Produces test pictures of filled answer sheets. BlankPage renders the real answer-sheet PDF for
 * a page code and resizes it to the wanted dpi. ChooseMarks draws random marks for each question
 * and records their Truth through TruthOf, and Fill inks those marks into a copy of the blank.
 * Scan and Photograph then add rotation, perspective, uneven light and noise. All randomness comes
 * from the generator's one engine, so a given seed and call order always give the same picture.
 */
#include "tests/scan/sheet_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "scan/scan_source.h"
#include "ui/answer_sheet_page.h"

namespace vantor::testing {
namespace {

// What is left of a stroke that was rubbed out.
constexpr double kErasedShare = 0.22;

// Walks back over bubbles with the same question and test. This finds a question's first bubble
// only if each question's bubbles sit next to each other in the layout.
std::size_t QuestionStart(const sheet::PageLayout& page, std::size_t bubble) {
  while (bubble > 0 && page.bubbles[bubble - 1].question == page.bubbles[bubble].question &&
         page.bubbles[bubble - 1].test == page.bubbles[bubble].test) {
    --bubble;
  }
  return bubble;
}

}  // namespace

// The page is rendered at kPdfDotsPerInch and returned as is when that matches. Otherwise it is
// resized, with area averaging when shrinking and cubic interpolation when enlarging.
cv::Mat BlankPage(const sheet::SheetCode& code, int dpi) {
  const QByteArray pdf = AnswerSheetsPdf({code});
  const scan::ScanSource source = scan::ScanSource::FromPdfData(pdf.toStdString());
  const cv::Mat drawn = source.Page(0);
  if (dpi == scan::kPdfDotsPerInch) return drawn;
  cv::Mat scaled;
  const double scale = static_cast<double>(dpi) / scan::kPdfDotsPerInch;
  cv::resize(drawn, scaled, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
  return scaled;
}

// Builds one Truth per question in layout order, with `question_of` mapping each bubble to its
// question's index. Marks are sorted by bubble, so letters come out in layout order whatever order
// the marks were chosen in. Erased strokes add no letter, and any partial or check stroke lets the
// reader doubt.
std::vector<Truth> TruthOf(const sheet::PageLayout& page, const std::vector<HandMark>& marks) {
  std::vector<Truth> truth;
  std::vector<std::size_t> question_of(page.bubbles.size());
  for (std::size_t i = 0; i < page.bubbles.size(); ++i) {
    if (QuestionStart(page, i) == i) truth.emplace_back();
    question_of[i] = truth.size() - 1;
  }
  std::vector<std::vector<const HandMark*>> by_question(truth.size());
  for (const HandMark& mark : marks) by_question[question_of[mark.bubble]].push_back(&mark);
  for (std::size_t q = 0; q < truth.size(); ++q) {
    auto in_order = by_question[q];
    std::ranges::sort(in_order, {}, &HandMark::bubble);
    bool kept = false;
    for (const HandMark* mark : in_order) {
      if (mark->stroke == Stroke::Erased) continue;
      kept = true;
      truth[q].letters += page.bubbles[mark->bubble].letter;
      if (mark->stroke != Stroke::Fill) truth[q].may_doubt = true;
    }
    // Rubbed out with nothing beside it: the tutor decides.
    if (!kept && !in_order.empty()) truth[q].may_doubt = true;
  }
  return truth;
}

// One uniform roll per question picks its case from consecutive bands: blank, partial, check,
// otherwise fill. A fill may then add a second mark from the next bands. For example, with blank
// 0.1, partial 0.05, check 0.05 and multiple 0.05, a roll of 0.22 is past 0.2, so it is a fill,
// and being under 0.25 it also gets a second filled bubble.
std::vector<HandMark> SheetGenerator::ChooseMarks(const sheet::PageLayout& page,
                                                  const HandStyle& style,
                                                  std::vector<Truth>& truth) {
  std::vector<HandMark> marks;
  for (std::size_t first = 0; first < page.bubbles.size();) {
    std::size_t count = 1;
    // `count` is the number of bubbles in the question that starts at `first`.
    while (first + count < page.bubbles.size() && QuestionStart(page, first + count) == first) {
      ++count;
    }
    auto pick = [&] {
      return first + std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    };
    const double roll = Uniform(0, 1);
    double edge = style.blank_share;
    if (roll >= edge) {
      const std::size_t chosen = pick();
      Stroke stroke = Stroke::Fill;
      if (roll < (edge += style.partial_share)) {
        stroke = Stroke::Partial;
      } else if (roll < (edge += style.check_share)) {
        stroke = Stroke::Check;
      }
      marks.push_back({chosen, stroke});
      // Only a roll past the check band reaches these tests, so a second mark is only ever added
      // beside a full fill.
      if (roll >= edge && roll < (edge += style.multiple_share)) {
        std::size_t other = pick();
        while (other == chosen) other = pick();
        marks.push_back({other, Stroke::Fill});
      } else if (roll >= edge && roll < (edge += style.erasure_share)) {
        std::size_t other = pick();
        while (other == chosen) other = pick();
        marks.push_back({other, Stroke::Erased});
      }
    }
    first += count;
  }
  truth = TruthOf(page, marks);
  return marks;
}

cv::Mat SheetGenerator::Fill(const cv::Mat& blank, const sheet::PageLayout& page, int dpi,
                             const std::vector<HandMark>& marks, double ink) {
  // Layout coordinates are in points, 72 to the inch, so multiplying by dpi / 72 gives pixels.
  const double scale = dpi / 72.0;
  cv::Mat filled = blank.clone();
  const cv::Rect whole(0, 0, filled.cols, filled.rows);
  for (const HandMark& mark : marks) {
    const sheet::Bubble& bubble = page.bubbles[mark.bubble];
    const double r = bubble.r * scale;
    // Everything happens near the bubble: a stroke that strays stays within twice its radius.
    const cv::Rect near = cv::Rect(static_cast<int>(bubble.x * scale - 2 * r),
                                   static_cast<int>(bubble.y * scale - 2 * r),
                                   static_cast<int>(4 * r), static_cast<int>(4 * r)) & whole;
    const double angle = Uniform(0, 2 * std::numbers::pi);
    // The stroke's centre drifts up to 0.3r in a random direction. It is kept relative to `near`
    // because the coverage mask covers only that area.
    const double shift = Uniform(0, 0.3) * r;
    const cv::Point2d centre(bubble.x * scale + shift * std::cos(angle) - near.x,
                             bubble.y * scale + shift * std::sin(angle) - near.y);
    cv::Mat coverage = cv::Mat::zeros(near.size(), CV_8U);
    if (mark.stroke == Stroke::Check) {
      const double turn = Uniform(-0.3, 0.3);
      std::vector<cv::Point> points;
      // The check is three points in units of r, turned by up to 0.3 radian. Its line is at least
      // 2 pixels wide.
      for (const cv::Point2d p : {cv::Point2d(-0.7, -0.05), cv::Point2d(-0.15, 0.6),
                                  cv::Point2d(0.85, -0.75)}) {
        points.emplace_back(
            static_cast<int>(centre.x + r * (p.x * std::cos(turn) - p.y * std::sin(turn))),
            static_cast<int>(centre.y + r * (p.x * std::sin(turn) + p.y * std::cos(turn))));
      }
      cv::polylines(coverage, points, false, 255, std::max(2, static_cast<int>(1.6 * scale)),
                    cv::LINE_AA);
    } else {
      // A fill is a rotated ellipse whose half-axes are each 0.85 to 1.1 times the radius.
      const cv::Size axes(static_cast<int>(r * Uniform(0.85, 1.1)),
                          static_cast<int>(r * Uniform(0.85, 1.1)));
      cv::ellipse(coverage, centre, axes, Uniform(0, 180), 0, 360, 255, cv::FILLED, cv::LINE_AA);
    }
    if (mark.stroke == Stroke::Partial) {
      // A stroke across part of the bubble: what lies past a line through it stays bare.
      const double cut = Uniform(0, 2 * std::numbers::pi);
      const cv::Point2d along(std::cos(cut), std::sin(cut));
      const cv::Point2d across(-along.y, along.x);
      const cv::Point2d edge = centre + across * (r * Uniform(-0.1, 0.25));
      const cv::Point corners[] = {edge + along * 3 * r, edge - along * 3 * r,
                                   edge - along * 3 * r + across * 3 * r,
                                   edge + along * 3 * r + across * 3 * r};
      // The quad reaches 3r along and across the line, which blanks the whole coverage on one
      // side. The line sits between 0.1r behind and 0.25r past the centre, so roughly half the
      // ellipse or more is left.
      cv::fillConvexPoly(coverage, corners, 4, 0);
    }
    // An erased stroke keeps 22% of the ink's darkness. For ink 30 that gives 255 - 225 × 0.22 =
    // 205.5.
    const double level = mark.stroke == Stroke::Erased ? 255 - (255 - ink) * kErasedShare : ink;
    // Pencil leaves grain: the stroke's grey wavers from place to place.
    cv::Mat grain(near.size(), CV_8U);
    cv::randn(grain, level, 12);
    cv::Mat region = filled(near);
    cv::Mat inked;
    // Taking the minimum means the ink never lightens anything already printed darker on the
    // blank.
    cv::min(region, grain, inked);
    // Blend by coverage, for soft edges.
    cv::Mat weight;
    coverage.convertTo(weight, CV_32F, 1 / 255.0);
    cv::Mat paper;
    cv::Mat stroke;
    region.convertTo(paper, CV_32F);
    inked.convertTo(stroke, CV_32F);
    // Coverage from 0 to 1 mixes paper and ink, so the anti-aliased edges blend softly. The
    // conversion back to 8 bits saturates.
    const cv::Mat mixed = paper.mul(1 - weight) + stroke.mul(weight);
    mixed.convertTo(region, CV_8U);
  }
  return filled;
}

cv::Mat SheetGenerator::Scan(const cv::Mat& page, bool upside_down) {
  // A random skew of up to 2 degrees, plus a half turn when upside down.
  const double degrees = Uniform(-2, 2) + (upside_down ? 180 : 0);
  // The canvas is 5% larger each way, for example 1700 wide becomes 1785, so the turned page keeps
  // its corners.
  const cv::Size size(page.cols + page.cols / 20, page.rows + page.rows / 20);
  cv::Mat turn =
      cv::getRotationMatrix2D(cv::Point2f(page.cols / 2.0f, page.rows / 2.0f), degrees, 1);
  // The page is centred in the larger canvas, then shifted by up to 10 pixels each way.
  turn.at<double>(0, 2) += (size.width - page.cols) / 2.0 + Uniform(-10, 10);
  turn.at<double>(1, 2) += (size.height - page.rows) / 2.0 + Uniform(-10, 10);
  cv::Mat scanned;
  // Uncovered canvas is filled with near-white 250, like a scanner lid.
  cv::warpAffine(page, scanned, turn, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 250);
  cv::Mat noise(scanned.size(), CV_16S);
  cv::randn(noise, 0, 2);
  // Signed 16-bit pixels let the noise go below zero, and converting back to 8 bits clamps to 0 to
  // 255.
  scanned.convertTo(scanned, CV_16S);
  scanned += noise;
  scanned.convertTo(scanned, CV_8U);
  return scanned;
}

// The page is spun by a random angle and leaned up to `tilt` degrees towards a random direction.
// The four corners are projected through a pinhole at 1.6 times the page's longer side with focal
// length 0.85 of that, and the page is warped onto a shaded table.
cv::Mat SheetGenerator::Photograph(const cv::Mat& page, double tilt) {
  // The page as a plane in front of the camera, turned and tilted, seen through a pinhole.
  const double spin = Uniform(0, 2 * std::numbers::pi);
  const double lean = Uniform(0, tilt) * std::numbers::pi / 180;
  const double lean_towards = Uniform(0, 2 * std::numbers::pi);
  const double distance = 1.6 * std::max(page.cols, page.rows);
  const double focal = distance * 0.85;
  std::vector<cv::Point2f> from;
  std::vector<cv::Point2f> to;
  for (const cv::Point2f corner : {cv::Point2f(0, 0), cv::Point2f(static_cast<float>(page.cols), 0),
                                   cv::Point2f(static_cast<float>(page.cols), static_cast<float>(page.rows)),
                                   cv::Point2f(0, static_cast<float>(page.rows))}) {
    from.push_back(corner);
    const double x0 = corner.x - page.cols / 2.0;
    const double y0 = corner.y - page.rows / 2.0;
    const double x1 = x0 * std::cos(spin) - y0 * std::sin(spin);
    const double y1 = x0 * std::sin(spin) + y0 * std::cos(spin);
    // Lean about the axis at right angles to `lean_towards`: depth grows along it.
    const double along = x1 * std::cos(lean_towards) + y1 * std::sin(lean_towards);
    // Leaning moves points along the lean direction in depth by `along` × sin(lean) and shortens
    // that distance by the cosine. For example, a 60 degree lean halves it.
    const double depth = distance + along * std::sin(lean);
    const double flat = along * std::cos(lean) - along;
    const double x2 = x1 + flat * std::cos(lean_towards);
    const double y2 = y1 + flat * std::sin(lean_towards);
    to.emplace_back(static_cast<float>(focal * x2 / depth), static_cast<float>(focal * y2 / depth));
  }
  // The whole page in the frame, with some table around it.
  const cv::Rect2f seen = cv::boundingRect(to);
  // The frame is the projected page's bounding box plus 10%. The corners are then shifted so the
  // page sits in its middle.
  const cv::Size size(static_cast<int>(seen.width * 1.1f), static_cast<int>(seen.height * 1.1f));
  for (cv::Point2f& corner : to) corner += cv::Point2f(size.width / 2.0f, size.height / 2.0f) - (seen.tl() + cv::Point2f(seen.width / 2, seen.height / 2));
  // A table in shade, with a grain of its own.
  cv::Mat photo(size, CV_8U);
  cv::randn(photo, Uniform(70, 140), 12);
  cv::GaussianBlur(photo, photo, cv::Size(0, 0), 3);
  // BORDER_TRANSPARENT leaves the table's pixels wherever the page does not land.
  cv::warpPerspective(page, photo, cv::getPerspectiveTransform(from, to), size, cv::INTER_LINEAR,
                      cv::BORDER_TRANSPARENT);

  // Light falling off towards one side, down to about half.
  cv::Mat light(size, CV_32F);
  const double fall = Uniform(0, 2 * std::numbers::pi);
  const double darkest = Uniform(0.5, 0.75);
  for (int y = 0; y < size.height; ++y) {
    float* row = light.ptr<float>(y);
    for (int x = 0; x < size.width; ++x) {
      // `t` goes from 0 to 1 across the picture in direction `fall`, clamped at the ends. The
      // light scales from 1 on one side down to `darkest`, between 0.5 and 0.75, on the other.
      const double t = ((x - size.width / 2.0) * std::cos(fall) + (y - size.height / 2.0) * std::sin(fall)) /
                           std::max(size.width, size.height) + 0.5;
      row[x] = static_cast<float>(1 - (1 - darkest) * std::clamp(t, 0.0, 1.0));
    }
  }
  cv::Mat lit;
  photo.convertTo(lit, CV_32F);
  lit = lit.mul(light);
  cv::GaussianBlur(lit, lit, cv::Size(0, 0), Uniform(0.6, 1.3));
  cv::Mat noise(size, CV_32F);
  cv::randn(noise, 0, 5);
  lit += noise;
  lit.convertTo(photo, CV_8U);
  std::vector<std::uint8_t> jpeg;
  // Encoding at JPEG quality 50 and decoding back adds compression artifacts. The result is read
  // back as greyscale.
  cv::imencode(".jpg", photo, jpeg, {cv::IMWRITE_JPEG_QUALITY, 50});
  return cv::imdecode(jpeg, cv::IMREAD_GRAYSCALE);
}

}  // namespace vantor::testing
