/*
 * Tests ReadPage end to end on generated pictures. A blank sheet is drawn from the answer-sheet
 * PDF for a page code, SheetGenerator inks chosen marks into it, and then it is made to look
 * scanned or photographed. ReadPage returns the page code, one QuestionMarks per question, or an
 * error text. Compare checks the questions against the Truth recorded when the marks were chosen.
 * Each test fixes the generator's seed, so every run draws the same pictures.
 */
#include "scan/page_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tests/scan/sheet_generator.h"

namespace vantor::scan {
namespace {

using testing::HandMark;
using testing::HandStyle;
using testing::SheetGenerator;
using testing::Stroke;
using testing::Truth;

// The resolution used for blank pages and for inking unless a case says otherwise.
constexpr int kDpi = 200;

// Keeps a generated picture for a person to look at when VANTOR_KEEP_SCANS names a folder.
void Keep(const cv::Mat& picture, const std::string& name) {
  // Pictures are written as PNG only when the variable is set, so a normal run writes nothing.
  if (const char* folder = std::getenv("VANTOR_KEEP_SCANS")) {
    cv::imwrite(std::string(folder) + "/" + name + ".png", picture);
  }
}

// Blank pages are cached by code text and dpi, so each is rendered once per process. The returned
// reference stays valid because std::map nodes do not move. Callers that draw directly on a blank
// clone it first.
const cv::Mat& Blank(const sheet::SheetCode& code, int dpi = kDpi) {
  static std::map<std::pair<std::string, int>, cv::Mat> drawn;
  cv::Mat& blank = drawn[{sheet::CodeText(code), dpi}];
  if (blank.empty()) blank = testing::BlankPage(code, dpi);
  return blank;
}

// PageCodes gives one code per page of the layout, so `page` is 1-based here.
sheet::SheetCode CodeFor(Paper paper, int page, const std::string& id = "S-0417") {
  return sheet::PageCodes(sheet::LayoutFor(paper), id, 0, "")[static_cast<std::size_t>(page - 1)];
}

const sheet::PageLayout& PageOf(const sheet::SheetCode& code) {
  return sheet::LayoutFor(code.paper).pages[static_cast<std::size_t>(code.page - 1)];
}

// Counts what was read against what was filled. Exact: every question as filled. Otherwise
// a question may be doubtful, but never read as something else.
struct Tally {
  // Questions read as letters other than those filled, each also reported as a failure.
  int wrong = 0;
  // All questions read as doubtful, whether or not the truth allows it.
  int doubtful = 0;
  // Doubtful questions whose truth has may_doubt false.
  int unexpected_doubt = 0;
};

// Questions are paired with the truth by position, so both must list questions in the same order.
// A size mismatch is a failure, but the questions up to the shorter length are still compared. A
// wrong reading fails at once, while doubts are only counted for the caller to judge.
Tally Compare(const PageRead& read, const std::vector<Truth>& truth, const std::string& what) {
  Tally tally;
  EXPECT_EQ(read.questions.size(), truth.size()) << what;
  for (std::size_t q = 0; q < std::min(read.questions.size(), truth.size()); ++q) {
    const QuestionMarks& got = read.questions[q];
    if (got.doubtful()) {
      ++tally.doubtful;
      if (!truth[q].may_doubt) ++tally.unexpected_doubt;
    } else if (got.letters != truth[q].letters) {
      ++tally.wrong;
      ADD_FAILURE() << what << ": question " << got.question << " of test "
                    << static_cast<int>(got.test) << " read '" << got.letters << "', filled '"
                    << truth[q].letters << "'";
    }
  }
  return tally;
}

// The ink values are grey levels from 0 (black) to 255 (white). A scan is inked at the midpoint,
// for example 20 and 40 give 30.
struct ScanCase {
  const char* name;
  Paper paper;
  int page;
  int dpi;
  bool upside_down;
  double ink_darkest;
  double ink_lightest;
};
const ScanCase kScans[] = {
    {"LetterPage1Pen200", Paper::Letter, 1, 200, false, 20, 40},
    {"LetterPage2PencilUpsideDown200", Paper::Letter, 2, 200, true, 120, 150},
    {"A4Page1Pencil150", Paper::A4, 1, 150, false, 90, 130},
    {"A4Page2PenUpsideDown300", Paper::A4, 2, 300, true, 30, 60},
};

// Seed 17 is used for every case. A clean scan must give the right code, no wrong letters and no
// doubt at all, even upside down and at 150 or 300 dpi.
TEST(PageReaderTest, ReadsCleanScansExactly) {
  for (const ScanCase& c : kScans) {
    SheetGenerator generator(17);
    const sheet::SheetCode code = CodeFor(c.paper, c.page);
    std::vector<Truth> truth;
    const auto marks = generator.ChooseMarks(PageOf(code), HandStyle{}, truth);
    const cv::Mat filled = generator.Fill(Blank(code, c.dpi), PageOf(code), c.dpi, marks,
                                          (c.ink_darkest + c.ink_lightest) / 2);
    const cv::Mat scan = generator.Scan(filled, c.upside_down);
    Keep(scan, std::string("clean-") + c.name);
    const PageRead read = ReadPage(scan);
    ASSERT_EQ(read.error, "") << c.name;
    EXPECT_EQ(read.code, code) << c.name;
    const Tally tally = Compare(read, truth, c.name);
    EXPECT_EQ(tally.doubtful, 0) << c.name;
  }
}

// Odd seeds use Letter and even seeds A4. Seeds divisible by 3 use page 2. The ink runs from 50 at
// seed 1 to 150 at seed 6. Partial fills and check marks are cut to 1% each.
TEST(PageReaderTest, ReadsEveryMarkOfAPhotographOrCallsItDoubtful) {
  int doubtful = 0;
  int questions = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SheetGenerator generator(seed);
    const sheet::SheetCode code =
        CodeFor(seed % 2 ? Paper::Letter : Paper::A4, seed % 3 ? 1 : 2);
    HandStyle style;
    style.partial_share = 0.01;
    style.check_share = 0.01;
    std::vector<Truth> truth;
    const auto marks = generator.ChooseMarks(PageOf(code), style, truth);
    const cv::Mat photo = generator.Photograph(
        generator.Fill(Blank(code), PageOf(code), kDpi, marks, 30 + 20.0 * seed));
    Keep(photo, "photo-" + std::to_string(seed));
    const PageRead read = ReadPage(photo);
    ASSERT_EQ(read.error, "") << "seed " << seed;
    EXPECT_EQ(read.code, code);
    const Tally tally = Compare(read, truth, "seed " + std::to_string(seed));
    doubtful += tally.doubtful;
    questions += static_cast<int>(truth.size());
  }
  // Partial fills and check marks may go to the tutor; hardly anything else should.
  EXPECT_LE(doubtful, questions / 50);
}

// No wrong reading is allowed, and a blank reading counts as wrong because the truth holds the
// letter. Doubt is allowed only where Truth marks the stroke as partial or a check.
TEST(PageReaderTest, ReadsAPartialFillOrACheckMarkAsItsLetterOrDoubtfulNeverBlank) {
  struct Hand {
    const char* name;
    double ink;
  };
  for (const Hand hand : {Hand{"pen", 30}, Hand{"pencil", 120}}) {
    SheetGenerator generator(5);
    const sheet::SheetCode code = CodeFor(Paper::Letter, 1);
    const sheet::PageLayout& page = PageOf(code);
    // Every question marked, one in three of them with a partial fill, one in three with a check.
    std::vector<HandMark> marks;
    std::size_t question = 0;
    for (std::size_t i = 0; i < page.bubbles.size(); ++i) {
      // Only each question's first bubble starts a mark. `question % 3` picks both the letter
      // offset and the stroke, so fills land on the first letter, partial fills on the second and
      // checks on the third.
      if (i > 0 && page.bubbles[i - 1].question == page.bubbles[i].question) continue;
      const Stroke strokes[] = {Stroke::Fill, Stroke::Partial, Stroke::Check};
      marks.push_back({i + question % 3, strokes[question % 3]});
      ++question;
    }
    const std::vector<Truth> truth = testing::TruthOf(page, marks);
    const cv::Mat scan = generator.Scan(generator.Fill(Blank(code), page, kDpi, marks, hand.ink), false);
    Keep(scan, std::string("partial-") + hand.name);
    const PageRead read = ReadPage(scan);
    ASSERT_EQ(read.error, "") << hand.name;
    const Tally tally = Compare(read, truth, hand.name);
    EXPECT_EQ(tally.unexpected_doubt, 0) << hand.name;
  }
}

// Each case is a picture that ReadPage must refuse with a specific error text.
TEST(PageReaderTest, RefusesAPageItCannotTrust) {
  SheetGenerator generator(9);
  const sheet::SheetCode ours = CodeFor(Paper::Letter, 1);
  const sheet::PageLayout& page = PageOf(ours);
  const double scale = kDpi / 72.0;
  // Paints over a layout square given in points, converting with dpi / 72 and padding 4 pixels on
  // every side, so no edge of the square survives.
  auto cover = [&](cv::Mat picture, const sheet::Square& square, int grey) {
    cv::rectangle(picture,
                  cv::Rect(static_cast<int>(square.x * scale) - 4, static_cast<int>(square.y * scale) - 4,
                           static_cast<int>(square.size * scale) + 8, static_cast<int>(square.size * scale) + 8),
                  grey, cv::FILLED);
    return picture;
  };
  sheet::SheetCode other_form = ours;
  // Only the form field differs from our code, so the page is otherwise genuine.
  other_form.form = "00000000";
  struct Case {
    const char* name;
    cv::Mat picture;
    std::string error;
  };
  const Case kCases[] = {
      {"BlankPaper", cv::Mat(2200, 1700, CV_8U, cv::Scalar(245)), "the four corner markers were not found"},
      {"MarkerTornOff", cover(Blank(ours).clone(), page.markers[3], 255),
       "the four corner markers were not found"},
      {"CodeTornOff", cover(Blank(ours).clone(), page.code, 255), "its code could not be read"},
      {"AnotherForm", Blank(other_form).clone(), "it belongs to another form (00000000)"},
  };
  for (const Case& c : kCases) {
    const cv::Mat scan = generator.Scan(c.picture, false);
    Keep(scan, std::string("refused-") + c.name);
    EXPECT_EQ(ReadPage(scan).error, c.error) << c.name;
  }
}

// A thumb-like grey ellipse covers part of each corner marker in turn. ReadPage may refuse the
// page, and then the case is skipped. If it reads the page, it must get every letter right and
// doubt only where the truth allows.
TEST(PageReaderTest, ReadsAPageWithAThumbOverAMarkerExactlyOrNotAtAll) {
  const sheet::SheetCode code = CodeFor(Paper::A4, 2);
  const sheet::PageLayout& page = PageOf(code);
  const double scale = kDpi / 72.0;
  for (std::size_t corner = 0; corner < 4; ++corner) {
    SheetGenerator generator(static_cast<unsigned>(30 + corner));
    std::vector<Truth> truth;
    const auto marks = generator.ChooseMarks(page, HandStyle{}, truth);
    cv::Mat filled = generator.Fill(Blank(code), page, kDpi, marks, 60);
    const sheet::Square& marker = page.markers[corner];
    // A thumb reaching over the marker from the paper's edge.
    const cv::Point2d middle((marker.x + marker.size / 2) * scale, (marker.y + marker.size / 2) * scale);
    // These signs point away from the page centre, with image y growing downwards: corner 0 gives
    // (-1,-1), 1 gives (1,-1), 2 gives (1,1) and 3 gives (-1,1).
    const cv::Point2d outwards(corner == 0 || corner == 3 ? -1 : 1, corner < 2 ? -1 : 1);
    cv::ellipse(filled, middle + outwards * marker.size * 0.6 * scale,
                cv::Size(static_cast<int>(marker.size * scale), static_cast<int>(marker.size * 0.7 * scale)),
                45, 0, 360, 110, cv::FILLED);
    // A tilt of up to 10 degrees adds perspective on top of the covered marker.
    const cv::Mat photo = generator.Photograph(filled, 10);
    Keep(photo, "thumb-" + std::to_string(corner));
    const PageRead read = ReadPage(photo);
    if (!read.error.empty()) continue;
    const Tally tally = Compare(read, truth, "thumb on marker " + std::to_string(corner));
    EXPECT_EQ(tally.unexpected_doubt, 0);
  }
}

}  // namespace
}  // namespace vantor::scan
