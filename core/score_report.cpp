/*
 * Builds a ScoreReport from a sheet's correct counters: the raw totals, one scale score per row
 * from that row's scale table, and the Composite from the four test scale scores. kRowFields maps
 * each ReportRow to the report's score and percent fields through member pointers, which lets
 * ScoreOf and PercentOf reach any row by its enum. The percent fields are filled afterwards by
 * ComputePercents.
 */
#include "core/score_report.h"


#include "core/scale_tables.h"

namespace vantor {
namespace {

struct RowFields {
  ReportRow row;
  std::int16_t ScoreReport::*score;
  std::int16_t ScoreReport::*percent;
};

// In ReportRow order.
constexpr RowFields kRowFields[] = {
    {ReportRow::English, &ScoreReport::EnglishScale, &ScoreReport::EnglishPercent},
    {ReportRow::UM, &ScoreReport::UMScale, &ScoreReport::UMPercent},
    {ReportRow::RH, &ScoreReport::RHScale, &ScoreReport::RHPercent},
    {ReportRow::Math, &ScoreReport::MathScale, &ScoreReport::MathPercent},
    {ReportRow::EA, &ScoreReport::EAScale, &ScoreReport::EAPercent},
    {ReportRow::AG, &ScoreReport::AGScale, &ScoreReport::AGPercent},
    {ReportRow::GT, &ScoreReport::GTScale, &ScoreReport::GTPercent},
    {ReportRow::Reading, &ScoreReport::ReadingScale, &ScoreReport::ReadingPercent},
    {ReportRow::SS, &ScoreReport::SSScale, &ScoreReport::SSPercent},
    {ReportRow::AL, &ScoreReport::ALScale, &ScoreReport::ALPercent},
    {ReportRow::Science, &ScoreReport::ScienceScale, &ScoreReport::SciencePercent},
    {ReportRow::Composite, &ScoreReport::Composite, &ScoreReport::CompositePercent},
};
// Indexing kRowFields by Index(row) is only correct while its entries follow ReportRow order, and
// this check enforces that at build time.
static_assert(NamesRowsInOrder(kRowFields, &RowFields::row));

// Throws std::invalid_argument for the Composite, which BuildScoreReport never passes here.
std::int16_t Scale(ReportRow row, std::int16_t raw) { return ScaleTableFor(row).Lookup(raw); }

}  // namespace

ScoreReport BuildScoreReport(const CorrectCounters& c) {
  ScoreReport r;
  r.EnglishRaw = c.TotalOf(TestId::English);
  r.MathRaw = c.TotalOf(TestId::Math);
  r.ReadingRaw = c.TotalOf(TestId::Reading);
  r.ScienceRaw = c.TotalOf(TestId::Science);

  // A test's scale score comes from its raw total, never from its areas' scale scores.
  r.EnglishScale = Scale(ReportRow::English, r.EnglishRaw);
  // The area rows use their own counters as raw scores; the report has no raw field for them.
  r.UMScale = Scale(ReportRow::UM, c.UMCorrect);
  r.RHScale = Scale(ReportRow::RH, c.RHCorrect);
  r.MathScale = Scale(ReportRow::Math, r.MathRaw);
  r.EAScale = Scale(ReportRow::EA, c.EACorrect);
  r.AGScale = Scale(ReportRow::AG, c.AGCorrect);
  r.GTScale = Scale(ReportRow::GT, c.GTCorrect);
  r.ReadingScale = Scale(ReportRow::Reading, r.ReadingRaw);
  r.SSScale = Scale(ReportRow::SS, c.SSCorrect);
  r.ALScale = Scale(ReportRow::AL, c.ALCorrect);
  r.ScienceScale = Scale(ReportRow::Science, r.ScienceRaw);

  r.Composite = ComputeComposite(r.EnglishScale, r.MathScale, r.ReadingScale, r.ScienceScale);
  return r;
}

std::int16_t ComputeComposite(std::int16_t english, std::int16_t math, std::int16_t reading,
                              std::int16_t science) {
  // For example, 20, 21, 22 and 23 sum to 86 with a mean of 21.5, and (86 + 2) / 4 = 22; a sum of
  // 85, with a mean of 21.25, gives 87 / 4 = 21.
  const int sum = english + math + reading + science;
  // The mean ends in .0, .25, .5 or .75; a half goes up, as a student reading a score expects.
  // In whole numbers, for a sum that is never negative: floor(sum / 4 + 1/2).
  return static_cast<std::int16_t>((sum + 2) / 4);
}

// There is no range check: row must be one of the twelve ReportRow enumerators, matching the
// twelve entries of kRowFields.
std::int16_t ScoreOf(const ScoreReport& report, ReportRow row) {
  return report.*kRowFields[Index(row)].score;
}

std::int16_t PercentOf(const ScoreReport& report, ReportRow row) {
  return report.*kRowFields[Index(row)].percent;
}

std::int16_t& PercentOf(ScoreReport& report, ReportRow row) {
  return report.*kRowFields[Index(row)].percent;
}

}  // namespace vantor
