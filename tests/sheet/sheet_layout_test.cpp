/*
 * Checks each paper's sheet layout as data. Every question's letters are offered once, bubbles sit
 * far enough apart for a stray pencil stroke, and they stay clear of the markers and the code.
 * Everything must lie inside the printable margin, and the JSON must repeat the same geometry. The
 * parameterised tests run once for each paper in kAllPapers, and a last test checks that A4 and
 * Letter get different form ids.
 */
#include "sheet/sheet_layout.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <map>
#include <tuple>

namespace vantor::sheet {
namespace {

// The letters the printed form offers, written out rather than derived.
struct LetterCase {
  TestId test;
  std::string odd;
  std::string even;
};
// Odd questions start at A and even ones at F, skipping I. Math offers a fifth letter.
const LetterCase kLetters[] = {{TestId::English, "ABCD", "FGHJ"},
                               {TestId::Math, "ABCDE", "FGHJK"},
                               {TestId::Reading, "ABCD", "FGHJ"},
                               {TestId::Science, "ABCD", "FGHJ"}};

class SheetLayoutTest : public ::testing::TestWithParam<Paper> {
 protected:
  const SheetLayout& layout() const { return LayoutFor(GetParam()); }
};

TEST_P(SheetLayoutTest, OffersEveryQuestionsLettersOnce) {
  // A question's bubbles are joined in the order the pages list them, so both membership and
  // letter order are checked. For example, English 2 must build exactly "FGHJ".
  std::map<std::tuple<TestId, int>, std::string> offered;
  for (const PageLayout& page : layout().pages) {
    for (const Bubble& bubble : page.bubbles) offered[std::tuple(bubble.test, bubble.question)] += bubble.letter;
  }
  std::size_t questions = 0;
  for (const LetterCase& test : kLetters) {
    for (int q = 1; q <= QuestionCount(test.test); ++q, ++questions) {
      EXPECT_EQ(offered[std::tuple(test.test, q)], q % 2 == 1 ? test.odd : test.even)
          << static_cast<int>(test.test) << " question " << q;
    }
  }
  // 75 + 60 + 40 + 40 = 215 questions.
  EXPECT_EQ(questions, 215u);
  // operator[] above inserted every expected question, even one with no bubbles. So a map larger
  // than 215 means some bubble belongs to a question outside the four tests' ranges.
  EXPECT_EQ(offered.size(), questions);
}

struct Box {
  double left, top, right, bottom;
  // True when the boxes come closer than `gap` on both axes. Strict comparisons let boxes exactly
  // `gap` apart pass: [0,10] and [20,30] with gap 10 do not overlap, since 20 < 10 + 10 fails.
  [[nodiscard]] bool Overlaps(const Box& other, double gap) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
           other.top < bottom + gap;
  }
};
// A square's x and y are its top-left corner, while a bubble's are its centre.
Box BoxOf(const Square& s) { return {s.x, s.y, s.x + s.size, s.y + s.size}; }
Box BoxOf(const Bubble& b) { return {b.x - b.r, b.y - b.r, b.x + b.r, b.y + b.r}; }

TEST_P(SheetLayoutTest, KeepsBubblesApartFromEachOtherAndFromTheMarkersAndCode) {
  for (const PageLayout& page : layout().pages) {
    for (std::size_t i = 0; i < page.bubbles.size(); ++i) {
      const Bubble& a = page.bubbles[i];
      EXPECT_GE(a.r, 4.0);
      // Each pair is compared once, with j after i. The centres must be at least both radii plus 2
      // apart, which leaves a gap of 2 between the edges.
      for (std::size_t j = i + 1; j < page.bubbles.size(); ++j) {
        const Bubble& b = page.bubbles[j];
        // A pencil stroke that strays a little must not reach the next bubble.
        EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), a.r + b.r + 2)
            << "page " << page.number << " bubbles " << i << " and " << j;
      }
      for (const Square& marker : page.markers) {
        // Markers and the code must keep 10 clear of every bubble on both axes.
        EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf(marker), 10)) << "page " << page.number;
      }
      EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf(page.code), 10)) << "page " << page.number;
    }
    for (const Square& marker : page.markers) {
      // The code needs a quiet zone of clear paper around it.
      EXPECT_FALSE(BoxOf(marker).Overlaps(BoxOf(page.code), 10)) << "page " << page.number;
    }
  }
}

TEST_P(SheetLayoutTest, PrintsEverythingInsideThePrintableMargins) {
  // The printable area is inset by kPrintableMargin from every edge of the paper.
  const Box printable{kPrintableMargin, kPrintableMargin, layout().width_pt - kPrintableMargin,
                      layout().height_pt - kPrintableMargin};
  auto inside = [&](const Box& box) {
    return box.left >= printable.left && box.top >= printable.top &&
           box.right <= printable.right && box.bottom <= printable.bottom;
  };
  for (const PageLayout& page : layout().pages) {
    for (const Square& marker : page.markers) EXPECT_TRUE(inside(BoxOf(marker)));
    EXPECT_TRUE(inside(BoxOf(page.code)));
    for (const Bubble& bubble : page.bubbles) EXPECT_TRUE(inside(BoxOf(bubble)));
    // A digit of a sans face is well under two thirds of its size wide.
    for (const Label& number : page.numbers) {
      // Each character is counted as two thirds of the point size wide, so a two-digit number is
      // 4/3 kNumberPoints wide. The box takes x as its right end and y as its bottom, reaching
      // kNumberPoints up.
      const double width = static_cast<double>(number.text.size()) * 2 * kNumberPoints / 3;
      EXPECT_TRUE(inside({number.x - width, number.y - kNumberPoints, number.x, number.y}))
          << number.text;
    }
  }
}

TEST_P(SheetLayoutTest, WritesTheSameGeometryAsJson) {
  // Text that fails to parse gives an empty object, so the paper check below fails rather than
  // crashing.
  const QJsonObject json =
      QJsonDocument::fromJson(QByteArray::fromStdString(LayoutJson(layout()))).object();
  EXPECT_EQ(json["paper"].toString().toStdString(), PaperName(GetParam()));
  EXPECT_DOUBLE_EQ(json["width_pt"].toDouble(), layout().width_pt);
  EXPECT_DOUBLE_EQ(json["height_pt"].toDouble(), layout().height_pt);
  const QJsonArray pages = json["pages"].toArray();
  ASSERT_EQ(pages.size(), static_cast<qsizetype>(layout().pages.size()));
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const PageLayout& page = layout().pages[static_cast<std::size_t>(p)];
    const QJsonObject out = pages[p].toObject();
    EXPECT_EQ(out["page"].toInt(), page.number);
    const QJsonArray markers = out["markers"].toArray();
    // ASSERT ends the test when the count is not 4, which keeps the indexing below within bounds.
    ASSERT_EQ(markers.size(), 4);
    for (qsizetype m = 0; m < 4; ++m) {
      EXPECT_DOUBLE_EQ(markers[m]["x"].toDouble(), page.markers[static_cast<std::size_t>(m)].x);
      EXPECT_DOUBLE_EQ(markers[m]["y"].toDouble(), page.markers[static_cast<std::size_t>(m)].y);
    }
    EXPECT_DOUBLE_EQ(out["code"]["size"].toDouble(), page.code.size);
    const QJsonArray bubbles = out["bubbles"].toArray();
    ASSERT_EQ(bubbles.size(), static_cast<qsizetype>(page.bubbles.size()));
    for (qsizetype b = 0; b < bubbles.size(); ++b) {
      const Bubble& bubble = page.bubbles[static_cast<std::size_t>(b)];
      EXPECT_EQ(bubbles[b]["question"].toInt(), bubble.question);
      // Each bubble's letter is written as a one-character string.
      EXPECT_EQ(bubbles[b]["letter"].toString(), QString(QChar(bubble.letter)));
      EXPECT_DOUBLE_EQ(bubbles[b]["x"].toDouble(), bubble.x);
      EXPECT_DOUBLE_EQ(bubbles[b]["y"].toDouble(), bubble.y);
      EXPECT_DOUBLE_EQ(bubbles[b]["r"].toDouble(), bubble.r);
    }
  }
}

// Each paper becomes its own instance, whose name ends with the paper's name, such as a4 or
// letter.
INSTANTIATE_TEST_SUITE_P(Papers, SheetLayoutTest, ::testing::ValuesIn(kAllPapers),
                         [](const auto& info) { return std::string(PaperName(info.param)); });

TEST(FormIdTest, TellsThePapersApart) {
  // A form id is 8 characters long, and A4's must differ from Letter's.
  EXPECT_EQ(FormId(LayoutFor(Paper::A4)).size(), 8u);
  EXPECT_NE(FormId(LayoutFor(Paper::A4)), FormId(LayoutFor(Paper::Letter)));
}

}  // namespace
}  // namespace vantor::sheet
