/*
 * Checks each row's scale table. Every raw score from 0 to the row's maximum must lie in exactly
 * one band, and no band may reach past that maximum. Scale scores must never fall as the raw score
 * rises, exactly the printed scale scores must be skipped, and printed lookups must match. Raw
 * scores off the chart must give 0, except that UM below zero gives 1, and the Composite must have
 * no table.
 */
#include "core/scale_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace vantor {
namespace {

using enum ReportRow;

// Listed in ReportRow order, because one test below looks rows up with kRows[Index(row)].
struct RowRange { ReportRow row; std::int16_t max_raw; std::int16_t max_scale; };
constexpr RowRange kRows[] = {
    {English, 75, 36}, {UM, 40, 18}, {RH, 35, 18}, {Math, 60, 36},    {EA, 24, 18}, {AG, 18, 18},
    {GT, 18, 18},      {Reading, 40, 36}, {SS, 20, 18}, {AL, 20, 18}, {Science, 40, 36}};

TEST(ScaleTable, EveryRawScoreOfARowLiesInExactlyOneBand) {
  for (const RowRange& r : kRows) {
    for (std::int16_t raw = 0; raw <= r.max_raw; ++raw) {
      int holders = 0;
      // Contains gives a bool, and summing it counts the bands holding the raw score. Exactly one
      // means the bands have no gaps and no overlaps.
      for (const Band& band : ScaleTableFor(r.row).bands()) holders += band.raw.Contains(raw);
      EXPECT_EQ(holders, 1) << "row " << Index(r.row) << " raw " << raw;
    }
  }
}

TEST(ScaleTable, NoBandReachesPastTheRowsRawRange) {
  for (const RowRange& r : kRows) {
    for (const Band& band : ScaleTableFor(r.row).bands()) {
      EXPECT_LE(band.raw.last, r.max_raw) << "row " << Index(r.row) << " scale " << band.scale;
    }
  }
}

TEST(ScaleTable, ScaleScoresNeverFallAsTheRawScoreRises) {
  for (const RowRange& r : kRows) {
    const ScaleTable& table = ScaleTableFor(r.row);
    // Raw 0 must give a real score of at least 1, not the 0 used for raw scores off the chart.
    EXPECT_GE(table.Lookup(0), 1) << "row " << Index(r.row);
    EXPECT_EQ(table.Lookup(r.max_raw), r.max_scale) << "row " << Index(r.row);
    for (std::int16_t raw = 1; raw <= r.max_raw; ++raw) {
      EXPECT_GE(table.Lookup(raw), table.Lookup(static_cast<std::int16_t>(raw - 1)))
          << "row " << Index(r.row) << " raw " << raw;
    }
  }
}

TEST(ScaleTable, SkipsExactlyThePrintedScaleScores) {
  struct Case { ReportRow row; std::set<int> never_given; };
  const Case kCases[] = {
      {English, {}},           {UM, {}},
      {RH, {}},                {SS, {}},
      {Math, {1, 3, 5, 7, 34}}, {Reading, {2, 6, 28, 32}},
      {Science, {1, 3, 5, 29, 32, 34}},
      {EA, {15}},              {AG, {2, 6, 15}},
      {GT, {1, 2, 4, 16}},     {AL, {12}},
  };
  for (const Case& c : kCases) {
    const RowRange& r = kRows[Index(c.row)];
    std::set<int> never_given;
    for (int scale = 1; scale <= r.max_scale; ++scale) never_given.insert(scale);
    // Starts from every scale from 1 to the row's maximum and erases each one some raw score
    // gives. For Math, 58 gives 33 and 59 gives 35, so 34 is left.
    for (std::int16_t raw = 0; raw <= r.max_raw; ++raw) never_given.erase(ScaleTableFor(c.row).Lookup(raw));
    EXPECT_EQ(never_given, c.never_given) << "row " << Index(c.row);
  }
}

TEST(ScaleTable, LooksUpThePrintedScaleScore) {
  struct Case { ReportRow row; std::int16_t raw; std::int16_t scale; };
  constexpr Case kCases[] = {
      {UM, 0, 1},       {UM, 4, 1},      {UM, 5, 2},       {UM, 40, 18},   {RH, 0, 1},
      {RH, 1, 1},       {RH, 2, 2},      {English, 35, 16}, {English, 1, 1}, {English, 2, 2},
      {Math, 0, 2},     {Math, 58, 33},  {Math, 59, 35},   {Science, 38, 33}, {Science, 39, 35},
      {Reading, 38, 35}, {Reading, 39, 36}, {Reading, 40, 36}, {GT, 0, 3},   {GT, 17, 17},
      {AG, 16, 16},     {EA, 22, 16},    {AL, 13, 10},     {SS, 19, 17},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ScaleTableFor(c.row).Lookup(c.raw), c.scale)
        << "row " << Index(c.row) << " raw " << c.raw;
  }
}

// Outside 0 to max_raw, Lookup gives 0. Only UM below zero gives 1, the score of its raw 0–4 band,
// even at -32768, while UM 41 still gives 0.
TEST(ScaleTable, RawScoresOffTheChartGiveZeroButUMBelowFiveGivesOne) {
  struct Case { ReportRow row; std::int16_t raw; std::int16_t scale; };
  constexpr Case kCases[] = {
      {English, 76, 0}, {English, -1, 0}, {Math, 61, 0}, {RH, -5, 0},
      {UM, -1, 1},      {UM, -32768, 1},  {UM, 41, 0},   {AL, 21, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ScaleTableFor(c.row).Lookup(c.raw), c.scale)
        << "row " << Index(c.row) << " raw " << c.raw;
  }
}

TEST(ScaleTable, TheCompositeHasNoTable) {
  // The Composite is computed from the four test scores, so ScaleTableFor throws invalid_argument
  // for it.
  EXPECT_THROW((void)ScaleTableFor(Composite), std::invalid_argument);
}

}  // namespace
}  // namespace vantor
