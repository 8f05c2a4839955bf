#include "classfile/class_tally.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "classfile/figure_text.h"
#include "core/answer_keys.h"
#include "core/answer_letters.h"
#include "core/next_score.h"
#include "core/row_sources.h"

namespace vantor::classfile {
namespace {

// Products of class-wide sums outgrow 64 bits long before a class file outgrows a disk.
__extension__ using Wide = __int128;

constexpr std::size_t kHardestShown = 10;

std::size_t At(TestId test) { return static_cast<std::size_t>(test); }

// A question's counter of each answer: A and F share the first, B and G the second, and so on.
constexpr std::array<std::uint8_t, kResponseKinds> kSlotOf = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 6};
static_assert(kSlotOf[Place(Response::Blank)] == 5 && kSlotOf[Place(Response::Multiple)] == 6);

std::size_t SlotOf(Response response) { return kSlotOf[Place(response)]; }

std::size_t SlotOf(char letter) { return SlotOf(LetterResponse(kResponseLetters.find(letter))); }

bool CountsFor(const RowSource& source, std::optional<SubscoreArea> area) {
  return !source.area || source.area == area;
}

// The scale score at `place`, from 0, once a row's scores are put in order.
int ScoreAtPlace(const ScaleCounts& counts, std::uint64_t place) {
  for (int score = 0; score <= kHighestScale; ++score) {
    const std::uint64_t count = counts[static_cast<std::size_t>(score)];
    if (place < count) return score;
    place -= count;
  }
  return kHighestScale;
}

void FillScores(const ScaleCounts& counts, std::uint64_t sheets,
                RowFigures& row) {
  if (sheets == 0) return;
  std::uint64_t sum = 0;
  for (int score = 0; score <= kHighestScale; ++score) {
    sum += static_cast<std::uint64_t>(score) * counts[static_cast<std::size_t>(score)];
  }
  row.mean_tenths = RoundedTenths(sum, sheets);
  row.median_halves = ScoreAtPlace(counts, (sheets - 1) / 2) + ScoreAtPlace(counts, sheets / 2);
  row.lowest = ScoreAtPlace(counts, 0);
  row.highest = ScoreAtPlace(counts, sheets - 1);
}

}  // namespace

TalliedSheet::TalliedSheet(const ScoredSheet& sheet) : responses(sheet.responses) {
  for (TestId test : kAllTests) {
    raw[At(test)] = static_cast<std::uint8_t>(sheet.results[Index(RowOf(test))].raw.value_or(0));
  }
  for (ReportRow row : kReportRows) {
    const int scale = std::clamp<int>(sheet.results[Index(row)].scale, 0, kHighestScale);
    scales[Index(row)] = static_cast<std::uint8_t>(scale);
  }
}

ClassTally::ClassTally() {
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      for (const char letter : CorrectLetters(test, q)) {
        correct_[At(test)][static_cast<std::size_t>(q - 1)] |=
            static_cast<CorrectAnswers>(1u << SlotOf(letter));
      }
    }
  }
}

void ClassTally::Add(const TalliedSheet& sheet) {
  ++sheets_;
  for (TestId test : kAllTests) {
    const std::uint64_t raw = sheet.raw[At(test)];
    TestTally& totals = tests_[At(test)];
    totals.raw += raw;
    totals.squares += raw * raw;

    const auto& responses = sheet.responses[At(test)];
    const auto& correct = correct_[At(test)];
    auto& questions = questions_[At(test)];
    // No branch: which answers are correct follows no pattern from sheet to sheet.
    for (std::size_t i = 0; i < static_cast<std::size_t>(QuestionCount(test)); ++i) {
      const std::size_t slot = SlotOf(responses[i]);
      ++questions[i].answers[slot];
      questions[i].raw_when_correct += raw * ((correct[i] >> slot) & 1u);
    }
  }
  for (ReportRow row : kReportRows) ++scales_[Index(row)][sheet.scales[Index(row)]];
}

ClassTally::Correct ClassTally::CorrectOf(TestId test, int question) const {
  const auto q = static_cast<std::size_t>(question - 1);
  const QuestionTally& tally = questions_[At(test)][q];
  Correct correct{0, tally.raw_when_correct};
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    if ((correct_[At(test)][q] >> slot) & 1u) correct.sheets += tally.answers[slot];
  }
  return correct;
}

QuestionFigures ClassTally::FiguresOf(TestId test, int question) const {
  const QuestionTally& tally = questions_[At(test)][static_cast<std::size_t>(question - 1)];
  const Correct correct = CorrectOf(test, question);
  QuestionFigures figures;
  figures.test = test;
  figures.number = question;
  figures.area = ClassifyQuestion(test, question);
  const bool open = KeyIsOpen(test, question);
  if (!open) figures.key = AnswerKey(test)[static_cast<std::size_t>(question - 1)];
  figures.correct = correct.sheets;
  if (sheets_ > 0) figures.percent_tenths = RoundedTenths(100 * correct.sheets, sheets_);

  std::uint64_t most_wrong = 0;
  for (const char letter : OfferedLetters(test, question)) {
    const std::size_t place = kResponseLetters.find(letter);
    const std::uint64_t count = tally.answers[SlotOf(letter)];
    figures.letters[place] = count;
    // Offered letters come in alphabetical order, so the first of a tie stays.
    if (!open && letter != figures.key && count > most_wrong) {
      most_wrong = count;
      figures.wrong_letter = place;
    }
  }
  figures.blank = tally.answers[SlotOf(Response::Blank)];
  figures.multiple = tally.answers[SlotOf(Response::Multiple)];

  // The Pearson correlation of x (1 correct, 0 not) with y = T - x, the rest of the test, from
  // exact sums: sum x = c, sum x^2 = c, sum xT, sum T and sum T^2.
  const TestTally& totals = tests_[At(test)];
  const Wide n = sheets_;
  const Wide c = correct.sheets;
  const Wide sum_y = Wide{totals.raw} - c;
  const Wide sum_yy = Wide{totals.squares} - 2 * Wide{correct.raw_total} + c;
  const Wide sum_xy = Wide{correct.raw_total} - c;
  const Wide covariance = n * sum_xy - c * sum_y;  // n^2 times the covariance
  const Wide spread_x = n * c - c * c;
  const Wide spread_y = n * sum_yy - sum_y * sum_y;
  if (spread_x > 0 && spread_y > 0) {
    const long double product =
        static_cast<long double>(spread_x) * static_cast<long double>(spread_y);
    figures.discrimination =
        static_cast<double>(static_cast<long double>(covariance) / std::sqrt(product));
    // r <= 0.20 exactly when 25 covariance^2 <= spread_x spread_y, for covariance >= 0.
    if (covariance < 0) {
      figures.flag = QuestionFlag::Check;
    } else if (25 * covariance * covariance <= spread_x * spread_y) {
      figures.flag = QuestionFlag::Weak;
    }
  }
  return figures;
}

std::optional<double> ClassTally::ReliabilityOf(TestId test) const {
  // KR-20 = k / (k - 1) x (1 - sum p(1 - p) / variance), in which n^2 cancels out:
  // sum c(n - c) / (n sum T^2 - (sum T)^2).
  const TestTally& totals = tests_[At(test)];
  const Wide n = sheets_;
  const Wide spread = n * Wide{totals.squares} - Wide{totals.raw} * Wide{totals.raw};
  if (sheets_ < 2 || spread == 0) return std::nullopt;
  Wide item_spread = 0;
  for (int q = 1; q <= QuestionCount(test); ++q) {
    const Wide c = CorrectOf(test, q).sheets;
    item_spread += c * (n - c);
  }
  const long double k = QuestionCount(test);
  return static_cast<double>(k / (k - 1) *
                             (1 - static_cast<long double>(item_spread) /
                                      static_cast<long double>(spread)));
}

ClassSummary ClassTally::Summary(std::string input) const {
  ClassSummary summary;
  summary.input = std::move(input);
  summary.sheets = sheets_;
  const auto& composites = scales_[Index(ReportRow::Composite)];
  std::copy(composites.begin() + 1, composites.end(), summary.composites.begin());

  for (TestId test : kAllTests) {
    summary.reliability[At(test)] = ReliabilityOf(test);
    for (int q = 1; q <= QuestionCount(test); ++q) summary.questions.push_back(FiguresOf(test, q));
  }

  for (ReportRow row : kReportRows) {
    RowFigures& figures = summary.rows[Index(row)];
    figures.row = row;
    FillScores(scales_[Index(row)], sheets_, figures);
  }
  // Per row: correct answers and questions, to compare areas exactly.
  std::array<std::uint64_t, std::size(kRowSources)> correct{};
  std::array<std::uint64_t, std::size(kRowSources)> asked{};
  for (std::size_t r = 0; r < std::size(kRowSources); ++r) {
    for (const QuestionFigures& question : summary.questions) {
      if (question.test != kRowSources[r].test || !CountsFor(kRowSources[r], question.area)) {
        continue;
      }
      correct[r] += question.correct;
      ++asked[r];
    }
    if (sheets_ > 0) {
      summary.rows[r].percent_tenths = RoundedTenths(100 * correct[r], sheets_ * asked[r]);
    }
  }
  // The area with the lowest percent correct, compared exactly; areas tied for it are all
  // marked, and none where every area of the test did as well.
  const auto below = [&](std::size_t a, std::size_t b) {
    return correct[a] * asked[b] < correct[b] * asked[a];
  };
  for (TestId test : kAllTests) {
    std::vector<std::size_t> areas;
    for (std::size_t r = 0; r < std::size(kRowSources); ++r) {
      if (kRowSources[r].test == test && kRowSources[r].area) areas.push_back(r);
    }
    if (areas.empty() || sheets_ == 0) continue;
    const std::size_t lowest = *std::ranges::min_element(areas, below);
    const bool all_alike =
        std::ranges::none_of(areas, [&](std::size_t r) { return below(lowest, r); });
    for (const std::size_t r : areas) {
      summary.rows[r].weakest = !all_alike && !below(lowest, r);
    }
  }

  if (sheets_ > 0) {
    summary.hardest.resize(summary.questions.size());
    std::iota(summary.hardest.begin(), summary.hardest.end(), std::size_t{0});
    std::ranges::stable_sort(summary.hardest, std::less<>(), [&](std::size_t i) {
      return summary.questions[i].correct;
    });
    summary.hardest.resize(std::min(kHardestShown, summary.hardest.size()));
  }
  return summary;
}

}  // namespace vantor::classfile
