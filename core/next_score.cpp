#include "core/next_score.h"

#include <algorithm>
#include <optional>

#include "core/row_sources.h"
#include "core/scale_tables.h"
#include "core/score_report.h"

namespace vantor {
namespace {

// The number of questions behind each row, counted once from the question areas.
const std::array<std::int16_t, std::size(kRowSources)>& QuestionsPerRow() {
  static const auto questions = [] {
    std::array<std::int16_t, std::size(kRowSources)> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const RowSource& source = kRowSources[i];
      counts[i] = static_cast<std::int16_t>(
          source.area ? std::ranges::count(QuestionAreas(source.test), source.area)
                      : QuestionCount(source.test));
    }
    return counts;
  }();
  return questions;
}

// The first raw score above `raw`, up to `most`, whose scale score is higher. The charts skip
// scale scores, so the gain may be more than one.
NextScore NextInTable(ReportRow row, std::int16_t raw, std::int16_t most) {
  const ScaleTable& table = ScaleTableFor(row);
  const std::int16_t now = table.Lookup(raw);
  for (auto higher = static_cast<std::int16_t>(raw + 1); higher <= most; ++higher) {
    if (const std::int16_t scale = table.Lookup(higher); scale > now) {
      return {static_cast<std::int16_t>(higher - raw), scale, {}};
    }
  }
  return {};
}

// The four tests' scale scores, in TestId order.
using TestScales = std::array<std::int16_t, kAllTests.size()>;

std::int16_t CompositeOf(const TestScales& scales) {
  return ComputeComposite(scales[0], scales[1], scales[2], scales[3]);
}

// Only the test's own scale score feeds the Composite, so its areas play no part here.
NextScore CompositeThrough(TestId test, std::int16_t raw, std::int16_t most, TestScales scales,
                           std::int16_t composite) {
  const ScaleTable& table = ScaleTableFor(RowOf(test));
  std::int16_t& scale = scales[static_cast<std::size_t>(test)];
  for (auto higher = static_cast<std::int16_t>(raw + 1); higher <= most; ++higher) {
    scale = table.Lookup(higher);
    const std::int16_t raised = CompositeOf(scales);
    if (raised > composite) return {static_cast<std::int16_t>(higher - raw), raised, {test}};
  }
  return {};
}

NextScore NextComposite(const CorrectCounters& counters) {
  TestScales scales{};
  for (TestId test : kAllTests) {
    scales[static_cast<std::size_t>(test)] =
        ScaleTableFor(RowOf(test)).Lookup(counters.TotalOf(test));
  }
  const std::int16_t composite = CompositeOf(scales);

  NextScore best;
  for (TestId test : kAllTests) {
    const NextScore next = CompositeThrough(test, counters.TotalOf(test),
                                            static_cast<std::int16_t>(QuestionCount(test)),
                                            scales, composite);
    if (!next.reachable() || (best.reachable() && next.more > best.more)) continue;
    if (best.reachable() && next.more == best.more) {
      best.tests.push_back(test);
      best.score = std::min(best.score, next.score);
    } else {
      best = next;
    }
  }
  return best;
}

}  // namespace

ReportRow RowOf(TestId test) {
  switch (test) {
    case TestId::English: return ReportRow::English;
    case TestId::Math: return ReportRow::Math;
    case TestId::Reading: return ReportRow::Reading;
    case TestId::Science: return ReportRow::Science;
  }
  return ReportRow::English;
}

NextScores FindNextScores(const CorrectCounters& counters) {
  NextScores next;
  const auto& questions = QuestionsPerRow();
  for (std::size_t i = 0; i < std::size(kRowSources); ++i) {
    next[i] = NextInTable(kRowSources[i].row, RawOf(counters, kRowSources[i]), questions[i]);
  }
  next[Index(ReportRow::Composite)] = NextComposite(counters);
  return next;
}

}  // namespace vantor
