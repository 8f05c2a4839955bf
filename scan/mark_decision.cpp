#include "scan/mark_decision.h"

#include <algorithm>
#include <cmath>

namespace vantor::scan {
namespace {

// Shares of a page's own levels, not levels of ink: they hold for a light pencil and a pen.
// A bubble this far above the empty ones, in their own spread, is not empty.
constexpr double kSpreadsAboveEmpty = 6;
// ... and at least this share of the page's filled level, whatever the spread.
constexpr double kLeastShareOfFilled = 0.12;
// A bubble at half the page's filled level is clearly filled.
constexpr double kFilledShare = 0.5;
// Beside a clear mark, a bubble this much lighter was rubbed out; a darker one is a second mark.
constexpr double kErasedShare = 0.4;
constexpr double kSecondMarkShare = 0.55;
// No spread is finer than one step of an 8-bit picture, even on a page drawn without noise.
constexpr double kOneGreyLevel = 1.0 / 255;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// How much darker than an empty bubble each bubble is. Most bubbles of any page are empty, so
// the median is an empty one.
std::vector<double> AboveEmpty(std::span<const double> darkness) {
  const double empty = Median({darkness.begin(), darkness.end()});
  std::vector<double> above;
  for (const double value : darkness) above.push_back(value - empty);
  return above;
}

struct Question {
  std::size_t first;  // bubble index
  std::size_t count;
};

std::vector<Question> Questions(const sheet::PageLayout& page) {
  std::vector<Question> questions;
  for (std::size_t i = 0; i < page.bubbles.size(); ++i) {
    const sheet::Bubble& bubble = page.bubbles[i];
    if (i > 0 && page.bubbles[i - 1].test == bubble.test &&
        page.bubbles[i - 1].question == bubble.question) {
      ++questions.back().count;
    } else {
      questions.push_back({i, 1});
    }
  }
  return questions;
}

}  // namespace

std::vector<QuestionMarks> DecideMarks(const sheet::PageLayout& page,
                                       std::span<const double> darkness) {
  const std::vector<double> above = AboveEmpty(darkness);
  std::vector<double> deviations;
  for (const double value : above) deviations.push_back(std::abs(value));
  // And so the median deviation is the empty ones' spread.
  const double spread = std::max(1.4826 * Median(deviations), kOneGreyLevel);
  const std::vector<Question> questions = Questions(page);

  // The filled level: what the darkest bubble of the questions that stand out reaches.
  std::vector<double> most_of;  // each question's darkest bubble
  std::vector<double> darkest;
  for (const Question& q : questions) {
    const double most = *std::max_element(above.begin() + static_cast<std::ptrdiff_t>(q.first),
                                          above.begin() + static_cast<std::ptrdiff_t>(q.first + q.count));
    most_of.push_back(most);
    if (most > kSpreadsAboveEmpty * spread) darkest.push_back(most);
  }
  const double filled = Median(darkest);
  const double not_empty = std::max(kSpreadsAboveEmpty * spread, kLeastShareOfFilled * filled);
  const double clearly_filled = std::max(kFilledShare * filled, 2 * not_empty);

  std::vector<QuestionMarks> marks;
  for (std::size_t n = 0; n < questions.size(); ++n) {
    const Question& q = questions[n];
    const double most = most_of[n];
    const sheet::Bubble& first = page.bubbles[q.first];
    QuestionMarks read{first.test, first.question, {}, {}};
    for (std::size_t i = q.first; i < q.first + q.count; ++i) {
      const double value = above[i];
      if (value <= not_empty) continue;
      if (most >= clearly_filled) {
        // Beside a clear mark: a second mark, an erasure, or something in between.
        if (value >= clearly_filled && value >= kSecondMarkShare * most) {
          read.letters += page.bubbles[i].letter;
        } else if (value > kErasedShare * most) {
          read.doubtful_bubbles.push_back(i);
        }
      } else {
        // Neither clearly empty nor clearly filled, with no clear mark beside it.
        read.doubtful_bubbles.push_back(i);
      }
    }
    marks.push_back(std::move(read));
  }
  return marks;
}

}  // namespace vantor::scan
