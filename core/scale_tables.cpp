/*
 * Turns the printed conversion charts into one raw-to-scale lookup per results row. Each chart
 * line gives, per column, the raw band that earns that line's scale score. Column pulls out one
 * column and reverses it so the bands run from scale 1 upward, and ScaleTable wraps the resulting
 * array for lookup. kScaleTables pairs every row but the Composite with its table in ReportRow
 * order, which ScaleTableFor relies on when it indexes by Index(row).
 */
#include "core/scale_tables.h"

#include <array>
#include <stdexcept>

namespace vantor {
namespace {

// R(a, b) is the inclusive band a..b, R(a) is a single raw score, and R() marks a scale score that
// no raw score reaches, because kNoRaw's first is greater than its last.
constexpr RawBand R(std::int16_t first, std::int16_t last) { return {first, last}; }
constexpr RawBand R(std::int16_t only) { return {only, only}; }
constexpr RawBand R() { return kNoRaw; }

struct TestChartLine {
  std::int16_t scale;
  RawBand english, math, reading, science;
};

// The conversion chart of the four tests, one line per scale score.
constexpr TestChartLine kTestChart[] = {
    // scale  English     Mathematics  Reading     Science Reasoning
    {36,      R(75),      R(60),       R(39, 40),  R(40)},
    {35,      R(74),      R(59),       R(38),      R(39)},
    {34,      R(73),      R(),         R(37),      R()},
    {33,      R(71, 72),  R(58),       R(36),      R(38)},
    {32,      R(70),      R(57),       R(),        R()},
    {31,      R(69),      R(55, 56),   R(35),      R(37)},
    {30,      R(68),      R(53, 54),   R(34),      R(36)},
    {29,      R(66, 67),  R(52),       R(33),      R()},
    {28,      R(64, 65),  R(50, 51),   R(),        R(35)},
    {27,      R(62, 63),  R(48, 49),   R(32),      R(34)},
    {26,      R(60, 61),  R(45, 47),   R(31),      R(33)},
    {25,      R(58, 59),  R(43, 44),   R(30),      R(31, 32)},
    {24,      R(55, 57),  R(41, 42),   R(29),      R(30)},
    {23,      R(53, 54),  R(39, 40),   R(27, 28),  R(28, 29)},
    {22,      R(50, 52),  R(37, 38),   R(26),      R(26, 27)},
    {21,      R(48, 49),  R(35, 36),   R(25),      R(25)},
    {20,      R(45, 47),  R(32, 34),   R(23, 24),  R(23, 24)},
    {19,      R(42, 44),  R(29, 31),   R(22),      R(21, 22)},
    {18,      R(39, 41),  R(26, 28),   R(21),      R(19, 20)},
    {17,      R(37, 38),  R(22, 25),   R(20),      R(17, 18)},
    {16,      R(34, 36),  R(19, 21),   R(18, 19),  R(15, 16)},
    {15,      R(31, 33),  R(15, 18),   R(17),      R(14)},
    {14,      R(29, 30),  R(12, 14),   R(15, 16),  R(12, 13)},
    {13,      R(27, 28),  R(10, 11),   R(13, 14),  R(10, 11)},
    {12,      R(25, 26),  R(8, 9),     R(10, 12),  R(9)},
    {11,      R(23, 24),  R(6, 7),     R(8, 9),    R(8)},
    {10,      R(20, 22),  R(5),        R(7),       R(6, 7)},
    {9,       R(18, 19),  R(4),        R(6),       R(5)},
    {8,       R(15, 17),  R(3),        R(5),       R(4)},
    {7,       R(12, 14),  R(),         R(4),       R(3)},
    {6,       R(10, 11),  R(2),        R(),        R(2)},
    {5,       R(7, 9),    R(),         R(3),       R()},
    {4,       R(5, 6),    R(1),        R(2),       R(1)},
    {3,       R(4),       R(),         R(1),       R()},
    {2,       R(2, 3),    R(0),        R(),        R(0)},
    {1,       R(0, 1),    R(),         R(0),       R()},
};

// The subscore areas only go up to scale 18, so this chart is shorter than the test chart.
struct AreaChartLine {
  std::int16_t scale;
  RawBand um, rh, ea, ag, gt, ss, al;
};

// The conversion chart of the seven subscore areas, one line per scale score.
constexpr AreaChartLine kAreaChart[] = {
    // scale  UM         RH          EA          AG          GT          SS          AL
    {18,      R(39, 40), R(35),      R(24),      R(18),      R(18),      R(20),      R(20)},
    {17,      R(38),     R(33, 34),  R(23),      R(17),      R(16, 17),  R(18, 19),  R(19)},
    {16,      R(36, 37), R(32),      R(22),      R(15, 16),  R(),        R(17),      R(18)},
    {15,      R(35),     R(30, 31),  R(),        R(),        R(15),      R(16),      R(17)},
    {14,      R(33, 34), R(29),      R(21),      R(14),      R(13, 14),  R(15),      R(16)},
    {13,      R(31, 32), R(27, 28),  R(20),      R(13),      R(12),      R(14),      R(15)},
    {12,      R(29, 30), R(25, 26),  R(18, 19),  R(11, 12),  R(10, 11),  R(13),      R()},
    {11,      R(27, 28), R(22, 24),  R(16, 17),  R(10),      R(8, 9),    R(12),      R(14)},
    {10,      R(24, 26), R(20, 21),  R(15),      R(8, 9),    R(7),       R(10, 11),  R(13)},
    {9,       R(22, 23), R(17, 19),  R(12, 14),  R(7),       R(5, 6),    R(9),       R(12)},
    {8,       R(19, 21), R(14, 16),  R(10, 11),  R(5, 6),    R(4),       R(8),       R(11)},
    {7,       R(17, 18), R(12, 13),  R(8, 9),    R(4),       R(3),       R(6, 7),    R(10)},
    {6,       R(15, 16), R(11),      R(6, 7),    R(),        R(2),       R(5),       R(8, 9)},
    {5,       R(12, 14), R(9, 10),   R(4, 5),    R(3),       R(1),       R(4),       R(6, 7)},
    {4,       R(10, 11), R(6, 8),    R(3),       R(2),       R(),        R(3),       R(5)},
    {3,       R(7, 9),   R(4, 5),    R(2),       R(1),       R(0),       R(2),       R(3, 4)},
    {2,       R(5, 6),   R(2, 3),    R(1),       R(),        R(),        R(1),       R(2)},
    {1,       kBelow5,   R(0, 1),    R(0),       R(0),       R(),        R(0),       R(0, 1)},
};

// One column of a chart as bands, lowest scale score (and so lowest raw score) first.
template <typename Line, std::size_t N>
constexpr std::array<Band, N> Column(const Line (&chart)[N], RawBand Line::*column) {
  // Line i of the chart lands at index N - 1 - i: kTestChart has 36 lines, so its first line
  // (scale 36) goes to index 35 and its last line (scale 1) to index 0.
  std::array<Band, N> bands{};
  for (std::size_t i = 0; i < N; ++i) bands[N - 1 - i] = {chart[i].scale, chart[i].*column};
  return bands;
}

// Each column array has static storage, which matters because ScaleTable keeps only a span onto it
// and not its own copy of the bands.
constexpr auto kEnglish = Column(kTestChart, &TestChartLine::english);
constexpr auto kMath = Column(kTestChart, &TestChartLine::math);
constexpr auto kReading = Column(kTestChart, &TestChartLine::reading);
// Science raw 0 falls in the band of scale 2, because its scale 1 entry is R(), so Lookup(0) gives
// 2.
constexpr auto kScience = Column(kTestChart, &TestChartLine::science);
// The UM column's scale 1 entry is kBelow5, so any UM raw score from the type's minimum up to 4
// gives 1; for example, raw 3 gives 1 while raw 5 gives 2.
constexpr auto kUM = Column(kAreaChart, &AreaChartLine::um);
constexpr auto kRH = Column(kAreaChart, &AreaChartLine::rh);
constexpr auto kEA = Column(kAreaChart, &AreaChartLine::ea);
constexpr auto kAG = Column(kAreaChart, &AreaChartLine::ag);
constexpr auto kGT = Column(kAreaChart, &AreaChartLine::gt);
constexpr auto kSS = Column(kAreaChart, &AreaChartLine::ss);
constexpr auto kAL = Column(kAreaChart, &AreaChartLine::al);

struct RowScaleTable {
  ReportRow row;
  ScaleTable table;
};

// In ReportRow order, Composite excluded.
constexpr RowScaleTable kScaleTables[] = {
    {ReportRow::English, ScaleTable(kEnglish)}, {ReportRow::UM, ScaleTable(kUM)},
    {ReportRow::RH, ScaleTable(kRH)},           {ReportRow::Math, ScaleTable(kMath)},
    {ReportRow::EA, ScaleTable(kEA)},           {ReportRow::AG, ScaleTable(kAG)},
    {ReportRow::GT, ScaleTable(kGT)},           {ReportRow::Reading, ScaleTable(kReading)},
    {ReportRow::SS, ScaleTable(kSS)},           {ReportRow::AL, ScaleTable(kAL)},
    {ReportRow::Science, ScaleTable(kScience)},
};
// Stops the build if kScaleTables gains, loses or reorders a row, since ScaleTableFor indexes it
// by the row's enum value.
static_assert(NamesRowsInOrder(kScaleTables, &RowScaleTable::row, /*with_composite=*/false));
// Ties the chart's top line to kHighestScale, which other tables use as their size.
static_assert(kTestChart[0].scale == kHighestScale);

}  // namespace

// The Composite has no chart of its own, because BuildScoreReport derives it with
// ComputeComposite; a lookup for it throws instead of indexing past the eleven entries.
const ScaleTable& ScaleTableFor(ReportRow row) {
  if (row == ReportRow::Composite) {
    throw std::invalid_argument("the Composite is not looked up in a scale table");
  }
  // For example, English raw 70 falls in the band 70..70 and looks up as 32, and Math raw 46 falls
  // in 45..47 and gives 26.
  return kScaleTables[Index(row)].table;
}

}  // namespace vantor
