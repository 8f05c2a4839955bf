/*
 * Draws the review picture for a read page. It turns the straightened grey page into colour and
 * circles each doubtful bubble at kPixelsPerPoint. It writes the question's label on a white patch
 * above the first of those bubbles, then encodes the whole as PNG. Bubble positions are taken
 * straight from the layout, so page.upright must have been straightened at the same
 * kPixelsPerPoint.
 */
#include "scan/review_picture.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "classfile/test_names.h"

namespace vantor::scan {
namespace {

const cv::Scalar kRed(0, 0, 220);  // OpenCV orders colours blue, green, red
constexpr int kFont = cv::FONT_HERSHEY_SIMPLEX;
constexpr double kFontScale = 0.45;

}  // namespace

std::vector<unsigned char> ReviewPicture(const PageRead& page) {
  cv::Mat picture;
  cv::cvtColor(page.upright, picture, cv::COLOR_GRAY2BGR);
  const sheet::PageLayout& layout =
      sheet::LayoutFor(page.code.paper).pages[static_cast<std::size_t>(page.code.page - 1)];
  for (const QuestionMarks& question : page.questions) {
    // Questions with nothing doubtful draw nothing. The front() call below needs a doubtful
    // question to list at least one doubtful bubble.
    if (!question.doubtful()) continue;
    const std::string label = classfile::QuestionLabel(question.test, question.question);
    for (const std::size_t index : question.doubtful_bubbles) {
      const sheet::Bubble& bubble = layout.bubbles[index];
      const cv::Point centre(static_cast<int>(bubble.x * kPixelsPerPoint),
                             static_cast<int>(bubble.y * kPixelsPerPoint));
      // At 1.3 radii the circle rings the printed bubble instead of covering it: a radius of 6
      // points at 2 pixels per point gives 15 pixels.
      const int radius = static_cast<int>(bubble.r * 1.3 * kPixelsPerPoint);
      cv::circle(picture, centre, radius, kRed, 2, cv::LINE_AA);
    }
    // The label above the question's first doubtful bubble, on white of its own: it may lie
    // over the row above.
    const sheet::Bubble& first = layout.bubbles[question.doubtful_bubbles.front()];
    int baseline = 0;
    const cv::Size size = cv::getTextSize(label, kFont, kFontScale, 1, &baseline);
    // The text starts at the bubble's left edge, with its baseline 1.7 radii above the centre: for
    // r 6 that is 10.2 points, about 20 pixels up.
    const cv::Point at(static_cast<int>((first.x - first.r) * kPixelsPerPoint),
                       static_cast<int>((first.y - 1.7 * first.r) * kPixelsPerPoint));
    // The patch spans the text's height above the baseline and its descent below it, with one
    // pixel to spare on each side.
    cv::rectangle(picture, cv::Rect(at.x - 1, at.y - size.height - 1, size.width + 2,
                                    size.height + baseline),
                  cv::Scalar(255, 255, 255), cv::FILLED);
    cv::putText(picture, label, at, kFont, kFontScale, kRed, 1, cv::LINE_AA);
  }
  std::vector<unsigned char> png;
  cv::imencode(".png", picture, png);
  return png;
}

}  // namespace vantor::scan
