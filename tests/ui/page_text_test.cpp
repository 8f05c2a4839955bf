/*
 * Checks PageText against QPainter::drawText by painting the same string both ways on white 600 by
 * 300 images, then comparing the size each reports and the bounding box of non-white pixels, each
 * within one pixel. A parameterised suite covers figures and words under several alignments, plus
 * one wrapped paragraph. A second test checks that Draw paints each string in the font that was
 * current when it was added, and that a later Draw with nothing new added leaves the page blank.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/fonts.h"
#include "ui/page_text.h"

namespace vantor {
namespace {

// Its right edge at 540 and bottom at 90 lie inside the 600 by 300 image, so text aligned to any
// side of the box is inked on the image rather than cut at its border.
constexpr QRectF kBox(40, 30, 500, 60);

// The part of `image` that is not white.
QRect Ink(const QImage& image) {
  // Starts as a null rect and grows by union with each non-white pixel; an all-white image returns
  // it empty, which the tests read as nothing drawn.
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only exact white is skipped, so antialiased edge pixels widen the box too.
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

QImage Blank() {
  // RGB32 stores opaque pixels, so pixel() returns the same value qRgb builds for white and the
  // comparison in Ink holds.
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

struct Case {
  const char* text;
  int flags;
  bool bold;
};

class PageTextTest : public ::testing::TestWithParam<Case> {};

// Text must land where QPainter::drawText puts it, figures and words alike: a page that moved
// its text would misplace every cell of its tables.
TEST_P(PageTextTest, PlacesTextAsDrawTextDoes) {
  const Case& c = GetParam();
  const QFont font = platform::DesignFont(20, c.bold);

  QImage drawn = Blank();
  QRectF bounds;
  {
    // Each painter lives in its own block, so it has finished painting before the images are
    // scanned.
    QPainter painter(&drawn);
    painter.setFont(font);
    // TextDontClip is added only for the reference; `bounds` receives the rectangle drawText
    // reports, which Add's returned size must match.
    painter.drawText(kBox, c.flags | Qt::TextDontClip, c.text, &bounds);
  }
  QImage added = Blank();
  QSizeF size;
  {
    QPainter painter(&added);
    painter.setFont(font);
    PageText text;
    size = text.Add(painter, kBox, c.flags, c.text);
    text.Draw(painter);
  }

  EXPECT_NEAR(size.width(), bounds.width(), 1) << c.text;
  EXPECT_NEAR(size.height(), bounds.height(), 1) << c.text;
  const QRect expected = Ink(drawn);
  const QRect ink = Ink(added);
  // Without reference ink the edge comparisons below would compare against an empty rect and prove
  // nothing.
  ASSERT_FALSE(expected.isEmpty()) << c.text;
  // Pointers to QRect's member functions let one loop check all four edges and name the failing
  // edge.
  for (const auto& [edge, of] : {std::pair{"left", &QRect::left}, {"top", &QRect::top},
                                 {"right", &QRect::right}, {"bottom", &QRect::bottom}}) {
    EXPECT_NEAR((ink.*of)(), (expected.*of)(), 1) << c.text << ": " << edge;
  }
}

constexpr int kVCenter = Qt::AlignVCenter;
INSTANTIATE_TEST_SUITE_P(
    FiguresAndWords, PageTextTest,
    ::testing::Values(Case{"1234", Qt::AlignRight | kVCenter, false},
                      Case{"-0.125", Qt::AlignRight | kVCenter, true},
                      Case{"57.3", Qt::AlignHCenter | Qt::AlignTop, false},
                      Case{"100", Qt::AlignLeft | Qt::AlignBottom, false},
                      Case{"n/a", Qt::AlignRight | kVCenter, false},
                      Case{"Discrimination", Qt::AlignHCenter | kVCenter, true},
                      Case{"Wrong letter chosen most", Qt::AlignLeft | kVCenter, false},
                      Case{"The key's count is boxed. weak: from 0 up to 0.20. check: below 0, "
                           "the stronger students chose against the key.",
                           Qt::AlignLeft | Qt::TextWordWrap, false}));

// Each string in the font it was added in, and once only: a page must not repeat the text of
// the pages before it.
TEST(PageTextDrawTest, DrawsWhatWasAddedSinceTheLastDrawEachInItsOwnFont) {
  QImage image = Blank();
  QPainter painter(&image);
  PageText text;
  painter.setFont(platform::DesignFont(20));
  // The same figures at the same size in both boxes, so only the bold weight can make the lower
  // string wider.
  text.Add(painter, QRectF(0, 0, 300, 100), Qt::AlignLeft, "1234");
  painter.setFont(platform::DesignFont(20, true));
  text.Add(painter, QRectF(0, 150, 300, 100), Qt::AlignLeft, "1234");
  text.Draw(painter);
  // Split at y 150, where the second box starts, so each half holds one string's ink.
  const QRect regular = Ink(image.copy(0, 0, 600, 150));
  const QRect bold = Ink(image.copy(0, 150, 600, 150));
  ASSERT_FALSE(regular.isEmpty());
  ASSERT_FALSE(bold.isEmpty());
  EXPECT_GT(bold.width(), regular.width());

  // Clears the page, so any ink after the second Draw could only be text repeated from the first.
  painter.fillRect(image.rect(), Qt::white);
  text.Draw(painter);
  EXPECT_TRUE(Ink(image).isEmpty());
}

}  // namespace
}  // namespace vantor
