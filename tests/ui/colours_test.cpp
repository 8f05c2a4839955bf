#include <gtest/gtest.h>

#include <QColor>

#include "platform/colours.h"

namespace vantor::platform {
namespace {

TEST(ContrastRatioTest, MatchesKnownPairsInEitherOrder) {
  struct Case { QColor a, b; double ratio; };
  const Case kCases[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::red, Qt::red, 1.0},
      {Qt::red, QColor(0xef, 0xef, 0xef), 3.48},  // pure red on a light window grey
      {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the lightest grey that just misses 4.5
      {Qt::black, QColor(0x42, 0x42, 0x45), 2.097},  // black text on a dark button
  };
  for (const Case& c : kCases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << c.a.name().toStdString();
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
}

TEST(ReadableRedTest, IsTheNearestRedToPureRedThatReadsOnTheBackground) {
  struct Case { const char* name; QColor background; bool darker; };
  const Case kCases[] = {
      {"white", Qt::white, true},
      {"light window grey", QColor(0xef, 0xef, 0xef), true},
      {"mid grey, readable only in black or white", QColor(0x77, 0x77, 0x77), true},
      {"dark grey", QColor(0x35, 0x35, 0x35), false},
      {"near black", QColor(0x22, 0x20, 0x20), false},
      {"black", Qt::black, false},
  };
  for (const Case& c : kCases) {
    const QColor red = ReadableRed(c.background);
    EXPECT_GE(ContrastRatio(red, c.background), 4.5) << c.name << ": " << red.name().toStdString();
    EXPECT_EQ(red.green(), red.blue()) << c.name;
    // Darker red keeps no green or blue; lighter red keeps full red. One step nearer pure red
    // would no longer read, so the colour stays as red as it can.
    const QColor nearer = c.darker ? QColor(red.red() + 1, 0, 0)
                                   : QColor(255, red.green() - 1, red.blue() - 1);
    if (c.darker) {
      EXPECT_EQ(red.green(), 0) << c.name;
      EXPECT_LT(red.red(), 255) << c.name;
    } else {
      EXPECT_EQ(red.red(), 255) << c.name;
    }
    if (red != QColor(Qt::red)) {
      EXPECT_LT(ContrastRatio(nearer, c.background), 4.5) << c.name;
    }
  }
}

}  // namespace
}  // namespace vantor::platform
