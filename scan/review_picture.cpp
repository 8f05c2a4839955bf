#include "scan/review_picture.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "classfile/test_names.h"

namespace vantor::scan {
namespace {

const cv::Scalar kRed(0, 0, 220);  // OpenCV orders colours blue, green, red

}  // namespace

std::vector<unsigned char> ReviewPicture(const PageRead& page) {
  cv::Mat picture;
  cv::cvtColor(page.upright, picture, cv::COLOR_GRAY2BGR);
  const sheet::PageLayout& layout =
      sheet::LayoutFor(page.code.paper).pages[static_cast<std::size_t>(page.code.page - 1)];
  for (const QuestionMarks& question : page.questions) {
    if (!question.doubtful) continue;
    const std::string label =
        classfile::NamesOf(question.test).prefix + std::to_string(question.question);
    for (const std::size_t index : question.doubtful_bubbles) {
      const sheet::Bubble& bubble = layout.bubbles[index];
      const cv::Point centre(static_cast<int>(bubble.x * kPixelsPerPoint),
                             static_cast<int>(bubble.y * kPixelsPerPoint));
      const int radius = static_cast<int>(bubble.r * 1.6 * kPixelsPerPoint);
      cv::circle(picture, centre, radius, kRed, 2, cv::LINE_AA);
    }
    // The label above the question's first doubtful bubble, clear of the row.
    const sheet::Bubble& first = layout.bubbles[question.doubtful_bubbles.front()];
    cv::putText(picture, label,
                cv::Point(static_cast<int>((first.x - first.r) * kPixelsPerPoint),
                          static_cast<int>((first.y - 1.8 * first.r) * kPixelsPerPoint)),
                cv::FONT_HERSHEY_SIMPLEX, 0.5, kRed, 1, cv::LINE_AA);
  }
  std::vector<unsigned char> png;
  cv::imencode(".png", picture, png);
  return png;
}

}  // namespace vantor::scan
