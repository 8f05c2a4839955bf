/*
 * Turns printed norms charts into lookup tables at compile time and answers the percent of
 * students at or below a score. Each chart line holds a score and one percent per column. Column
 * walks one column, keeps its lowest and highest listed scores and stores the percents from the
 * lowest on, so a lookup is one subtraction. PercentAtOrBelow gives fixed percents for scores
 * outside the listed run, and ComputePercents applies it to every row of a report that already
 * holds its scale scores.
 */
#include "core/norms_tables.h"

#include <stdexcept>

namespace vantor {
namespace {

// A score that a table does not list.
constexpr std::int16_t xx = -1;

// One chart line: a score and each column's percent at or below it, or xx.
struct TestNormsLine {
  std::int16_t score;
  std::int16_t english, math, reading, science, composite;
};

constexpr TestNormsLine kTestNorms[] = {
    // score English Math Reading Science Composite
    {9,      2,      xx,  xx,     xx,     xx},
    {10,     3,      xx,  xx,     xx,     xx},
    {11,     5,      xx,  3,      xx,     xx},
    {12,     8,      xx,  6,      2,      2},
    {13,     10,     3,   10,     4,      4},
    {14,     14,     7,   14,     7,      8},
    {15,     19,     14,  19,     10,     12},
    {16,     25,     22,  24,     15,     18},
    {17,     30,     31,  30,     22,     25},
    {18,     37,     41,  35,     31,     33},
    {19,     44,     48,  40,     39,     40},
    {20,     52,     55,  45,     48,     48},
    {21,     58,     60,  53,     55,     56},
    {22,     65,     66,  59,     65,     64},
    {23,     70,     71,  64,     72,     70},
    {24,     76,     76,  71,     79,     76},
    {25,     80,     81,  75,     84,     82},
    {26,     85,     85,  79,     89,     86},
    {27,     88,     89,  83,     92,     90},
    {28,     92,     92,  87,     95,     93},
    {29,     94,     94,  90,     96,     95},
    {30,     97,     96,  92,     98,     97},
    {31,     98,     98,  94,     98,     98},
    {32,     98,     xx,  96,     xx,     xx},
    {33,     xx,     xx,  97,     xx,     xx},
    {34,     xx,     xx,  98,     xx,     xx},
};

// The same for the area chart, one column per area row.
struct AreaNormsLine {
  std::int16_t score;
  std::int16_t um, rh, ea, ag, gt, ss, al;
};

constexpr AreaNormsLine kAreaNorms[] = {
    // score UM  RH  EA  AG  GT  SS  AL
    {3,      2,  xx, xx, xx, xx, xx, xx},
    {4,      4,  2,  2,  3,  2,  3,  4},
    {5,      9,  4,  4,  5,  4,  6,  8},
    {6,      15, 8,  9,  9,  7,  11, 14},
    {7,      23, 14, 17, 16, 11, 17, 22},
    {8,      34, 24, 26, 27, 25, 27, 28},
    {9,      44, 38, 37, 45, 36, 37, 36},
    {10,     55, 51, 49, 57, 52, 50, 46},
    {11,     65, 62, 57, 70, 64, 62, 53},
    {12,     72, 74, 65, 79, 74, 70, 62},
    {13,     80, 83, 76, 87, 83, 79, 70},
    {14,     86, 89, 83, 94, 90, 84, 79},
    {15,     92, 95, 89, 97, 95, 89, 86},
    {16,     96, 98, 93, 98, xx, 95, 92},
    {17,     99, 99, 97, xx, xx, 98, 97},
    {18,     99, 99, 99, xx, xx, 99, 99},
};

// One column of a norms chart; a gap inside the listed run stops the build.
template <typename Line, std::size_t N>
constexpr NormsTable Column(const Line (&chart)[N], std::int16_t Line::*column,
                            std::int16_t above) {
  NormsTable table{.above = above};
  bool started = false;
  bool ended = false;
  for (const Line& line : chart) {
    const std::int16_t percent = line.*column;
    // A gap after the run has begun marks it ended, while gaps before the run leave started false
    // and are only skipped.
    if (percent == xx) {
      ended = started;
      continue;
    }
    // Column runs while kNormsTables is constant-initialised, so this throw fails the build
    // instead of the run.
    if (ended) throw std::logic_error("a norms table must list a gap-free run of scores");
    if (!started) table.lowest = line.score;
    started = true;
    table.highest = line.score;
    // Reading's score 20 lands at index 20 - 11 = 9.
    table.listed[static_cast<std::size_t>(line.score - table.lowest)] = percent;
  }
  return table;
}

struct RowNorms {
  ReportRow row;
  NormsTable table;
};

// In ReportRow order, with each table's percent for a score above its listed run.
constexpr RowNorms kNormsTables[] = {
    // row                 chart       column                       above the run
    {ReportRow::English,   Column(kTestNorms, &TestNormsLine::english,     99)},
    {ReportRow::UM,        Column(kAreaNorms, &AreaNormsLine::um,          0)},
    {ReportRow::RH,        Column(kAreaNorms, &AreaNormsLine::rh,          0)},
    {ReportRow::Math,      Column(kTestNorms, &TestNormsLine::math,        99)},
    {ReportRow::EA,        Column(kAreaNorms, &AreaNormsLine::ea,          1)},
    {ReportRow::AG,        Column(kAreaNorms, &AreaNormsLine::ag,          99)},
    {ReportRow::GT,        Column(kAreaNorms, &AreaNormsLine::gt,          99)},
    {ReportRow::Reading,   Column(kTestNorms, &TestNormsLine::reading,     99)},
    {ReportRow::SS,        Column(kAreaNorms, &AreaNormsLine::ss,          1)},
    {ReportRow::AL,        Column(kAreaNorms, &AreaNormsLine::al,          1)},
    {ReportRow::Science,   Column(kTestNorms, &TestNormsLine::science,     99)},
    {ReportRow::Composite, Column(kTestNorms, &TestNormsLine::composite,   99)},
};
static_assert(NamesRowsInOrder(kNormsTables, &RowNorms::row));

constexpr std::int16_t kBelowTheRun = 1;

}  // namespace

// Picks an entry by Index(row) without reading its row field, so kNormsTables must stay in
// ReportRow order.
const NormsTable& NormsTableFor(ReportRow row) { return kNormsTables[Index(row)].table; }

// Reading 20 gives 45; English 8, below its lowest listed score 9, gives 1; English 33, above 32,
// gives that table's above value, 99.
std::int16_t PercentAtOrBelow(ReportRow row, std::int16_t score) {
  const NormsTable& table = NormsTableFor(row);
  if (score < table.lowest) return kBelowTheRun;
  if (score > table.highest) return table.above;
  return table.listed[static_cast<std::size_t>(score - table.lowest)];
}

// Reads each row's scale score from the report, so the scores must be filled first, as Evaluate
// does through BuildScoreReport.
void ComputePercents(ScoreReport& report) {
  for (ReportRow row : kReportRows) PercentOf(report, row) = PercentAtOrBelow(row, ScoreOf(report, row));
}

}  // namespace vantor
