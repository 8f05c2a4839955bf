/*
 * Turns a sheet's answer cells into per-area correct counts and lists of missed and omitted
 * questions. The constructor works out, for each test question, a bit mask of the letters it takes
 * and a 32-entry table that gives every letter's verdict and response in one byte. It also groups
 * each test's questions into one bit set per area counter. JudgeCells and JudgeCharacters look
 * each cell up in that table and pack the verdicts into two parallel bit sets, then hand them to
 * Tally, which fills the counters and lists. Read and FaultOf run only for answers judged Invalid,
 * to word the report.
 */
#include "classfile/answer_judge.h"

#include <algorithm>
#include <bit>

#include "classfile/blanks.h"
#include "classfile/utf8.h"
#include "core/answer_letters.h"
#include "core/question_areas.h"
#include "core/word_list.h"

namespace vantor::classfile {
namespace {

// Callers pass an uppercase letter: 'A' gives bit 0, 'F' bit 5.
std::uint32_t Bit(char letter) { return std::uint32_t{1} << (letter - 'A'); }

// "A, B, C or D"
std::string Listed(std::string_view letters) {
  std::vector<std::string> words;
  for (const char letter : letters) words.emplace_back(1, letter);
  return WordList(words, " or ");
}

// Consulted only after a cell came out Invalid; a lone blank or tab reaches here untrimmed because
// single-character cells skip TrimBlanks.
bool IsOmission(std::string_view answer) {
  return answer.empty() || answer == "-" || answer == "." || answer == " " || answer == "\t";
}

}  // namespace

AnswerJudge::AnswerJudge(LetterScheme letters) : letters_(letters) {
  for (TestId test : kAllTests) {
    auto& questions = questions_[static_cast<std::size_t>(test)];
    auto& areas = areas_[static_cast<std::size_t>(test)];
    for (int q = 1; q <= QuestionCount(test); ++q) {
      std::uint32_t takes = 0;
      for (const char letter : OfferedLetters(test, q)) takes |= Bit(letter);
      questions.push_back({takes, LetterJudgements{}});

      // Areas are found by linear search and appended on first sight, so their order follows the
      // first question of each area.
      const auto counter = CorrectCounters::CounterOf(ClassifyQuestion(test, q));
      auto area = std::ranges::find(areas, counter, &Area::counter);
      if (area == areas.end()) area = areas.insert(area, {counter, {}});
      const auto i = static_cast<std::size_t>(q - 1);
      // Question q sits at bit q - 1: question 70 is word 1, bit 5.
      area->questions[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }
  // Only now can Read tell the verdict of every letter.
  for (TestId test : kAllTests) {
    auto& questions = questions_[static_cast<std::size_t>(test)];
    for (int q = 1; q <= QuestionCount(test); ++q) {
      Question& question = questions[static_cast<std::size_t>(q - 1)];
      // Entries no letter reaches, and letters the question does not take, stay Invalid.
      question.letters.fill(JudgedAs(Verdict::Invalid, Response::Blank));
      for (char c = 'A'; c <= 'Z'; ++c) {
        const char read = Read(test, q, std::string_view(&c, 1));
        if (read == '\0') continue;
        const bool correct = CorrectLetters(test, q).find(read) != std::string_view::npos;
        // c & 0x1F maps both 'A' (0x41) and 'a' (0x61) to entry 1, so this uppercase loop fills
        // the lowercase lookups too.
        question.letters[static_cast<std::size_t>(c & 0x1F)] =
            JudgedAs(correct ? Verdict::Correct : Verdict::Wrong,
                     LetterResponse(kResponseLetters.find(read)));
      }
    }
  }
}

void AnswerJudge::Tally(TestId test, const Verdicts& verdicts, CorrectCounters& counters,
                        MissedQuestions& questions) const {
  const auto t = static_cast<std::size_t>(test);
  const auto count = static_cast<std::size_t>(QuestionCount(test));
  QuestionSet correct{};
  QuestionSet wrong{};
  QuestionSet omitted{};
  for (std::size_t word = 0; word < correct.size(); ++word) {
    // Caps the word at the questions left: for 75 questions, word 1 holds 11, so its mask is (1 <<
    // 11) - 1.
    const std::size_t in_word = std::min<std::size_t>(64, count - std::min(count, word * 64));
    const std::uint64_t questions_in_word = in_word == 64 ? ~std::uint64_t{0}
                                                          : (std::uint64_t{1} << in_word) - 1;
    // A Correct verdict is both bits clear, so unused bits past the last question would read as
    // correct without the mask; wrong and omitted need none.
    correct[word] = ~verdicts.low[word] & ~verdicts.high[word] & questions_in_word;
    wrong[word] = verdicts.low[word] & ~verdicts.high[word];
    // Invalid (both bits set) falls into none of the three sets, so it counts nowhere.
    omitted[word] = ~verdicts.low[word] & verdicts.high[word];
  }
  for (const Area& area : areas_[t]) {
    int correct_in_area = 0;
    for (std::size_t word = 0; word < correct.size(); ++word) {
      correct_in_area += std::popcount(correct[word] & area.questions[word]);
    }
    // The member pointer picks which field of counters this area adds to.
    counters.*area.counter += static_cast<std::int16_t>(correct_in_area);
  }
  const auto list = [](const QuestionSet& set, std::vector<int>& list) {
    list.clear();
    for (std::size_t word = 0; word < set.size(); ++word) {
      // bits &= bits - 1 drops the lowest set bit, and countr_zero gives its position, returned as
      // a question number from 1.
      for (std::uint64_t bits = set[word]; bits != 0; bits &= bits - 1) {
        list.push_back(static_cast<int>(word * 64) + std::countr_zero(bits) + 1);
      }
    }
  };
  list(wrong, questions.missed[t]);
  list(omitted, questions.omitted[t]);
}

inline AnswerJudge::Judged AnswerJudge::CellJudged(const Question& question,
                                                   std::string_view cell) {
  constexpr Judged kOmitted = JudgedAs(Verdict::Omitted, Response::Blank);
  constexpr Judged kInvalid = JudgedAs(Verdict::Invalid, Response::Blank);
  constexpr Judged kMultiple = JudgedAs(Verdict::Wrong, Response::Multiple);
  const auto judged_of = [&](char c) {
    // As an unsigned char the difference is below 26 only for ASCII letters of either case; '-'
    // gives (0x2D - 0x61) wrapped to 204.
    const bool letter = static_cast<unsigned char>((c | 0x20) - 'a') < 26;
    return letter ? question.letters[static_cast<std::size_t>(c & 0x1F)] : kInvalid;
  };
  if (cell.empty()) return kOmitted;
  Judged judged = judged_of(cell[0]);
  // "AB" becomes Wrong with a Multiple response; "AZ", where Z is not taken, becomes Invalid and
  // stops the loop.
  for (std::size_t i = 1; i < cell.size() && VerdictOf(judged) != Verdict::Invalid; ++i) {
    // A multiple mark: never correct, but every letter must be one the question takes.
    judged = VerdictOf(judged_of(cell[i])) == Verdict::Invalid ? kInvalid : kMultiple;
  }
  // So "-", "." and a lone blank count as no answer, while "--" stays Invalid.
  if (VerdictOf(judged) == Verdict::Invalid && IsOmission(cell)) return kOmitted;
  return judged;
}

bool AnswerJudge::JudgeCells(TestId test, std::span<const std::string_view> fields,
                             std::span<const std::size_t> question_fields,
                             CorrectCounters& counters, MissedQuestions& questions,
                             const ReportFault& report, std::span<Response> responses) const {
  // A class has a thousand sheets of two hundred answers each, which follow no pattern: each
  // verdict goes into the sets without a branch.
  const auto& infos = questions_[static_cast<std::size_t>(test)];
  Verdicts verdicts;
  std::array<Judged, kMostQuestions> judged_all{};
  std::uint64_t faults = 0;
  for (std::size_t word = 0; word * 64 < infos.size(); ++word) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (std::size_t i = word * 64; i < std::min(infos.size(), word * 64 + 64); ++i) {
      const std::string_view cell = fields[question_fields[i]];
      // Trimming is skipped for one-byte cells, which keeps a lone blank for IsOmission and saves
      // a scan on the common case.
      const std::string_view answer = cell.size() == 1 ? cell : TrimBlanks(cell);
      const Judged judged = CellJudged(infos[i], answer);
      judged_all[i] = judged;
      const auto bits = static_cast<std::uint64_t>(VerdictOf(judged));
      low |= (bits & 1) << (i % 64);
      high |= (bits >> 1) << (i % 64);
    }
    verdicts.low[word] = low;
    verdicts.high[word] = high;
    // Only Invalid sets both bits, so faults is nonzero exactly when some cell is Invalid.
    faults |= low & high;
  }
  // The answers in a pass of their own, which the compiler does many at a time.
  if (!responses.empty()) {
    for (std::size_t i = 0; i < infos.size(); ++i) responses[i] = ResponseOf(judged_all[i]);
  }
  // Only a fault takes the long way, letter by letter, to say what is wrong.
  for (std::size_t i = 0; faults != 0 && i < infos.size(); ++i) {
    if (verdicts.At(i) != Verdict::Invalid) continue;
    const std::string_view cell = TrimBlanks(fields[question_fields[i]]);
    // Walks whole UTF-8 characters and reports only the first one Read rejects, so each bad cell
    // gives one report.
    for (std::size_t at = 0; at < cell.size(); at += CharacterLength(cell[at])) {
      const std::string_view letter = cell.substr(at, CharacterLength(cell[at]));
      if (Read(test, static_cast<int>(i + 1), letter) == '\0') {
        report(question_fields[i], FaultOf(test, static_cast<int>(i + 1), letter));
        break;
      }
    }
  }
  Tally(test, verdicts, counters, questions);
  // Valid questions are tallied even when this returns false.
  return faults == 0;
}

bool AnswerJudge::JudgeCharacters(TestId test, std::string_view answers, std::size_t field,
                                  CorrectCounters& counters, MissedQuestions& questions,
                                  const ReportFault& report,
                                  std::span<Response> responses) const {
  const std::size_t count = CountCharacters(answers);
  // A field of 74 characters for a 75-question test is reported, and nothing is tallied.
  if (count != 0 && count != static_cast<std::size_t>(QuestionCount(test))) {
    report(field, {"this holds " + std::to_string(count) + " answers where there are " +
                       std::to_string(QuestionCount(test)) +
                       " questions; write - for a question left blank",
                   false});
    return false;
  }
  Verdicts verdicts;
  bool good = true;
  for (std::size_t i = 0, at = 0; i < static_cast<std::size_t>(QuestionCount(test)); ++i) {
    // An empty field is a test left blank from start to end.
    const std::size_t length = count == 0 ? 0 : CharacterLength(answers[at]);
    const std::string_view answer = answers.substr(at, length);
    // A character is a cell of one answer.
    const Judged judged = CellJudged(At(test, static_cast<int>(i + 1)), answer);
    if (!responses.empty()) responses[i] = ResponseOf(judged);
    at += length;
    verdicts.Set(i, VerdictOf(judged));
    if (VerdictOf(judged) == Verdict::Invalid) {
      report(field, FaultOf(test, static_cast<int>(i + 1), answer));
      good = false;
    }
  }
  Tally(test, verdicts, counters, questions);
  return good;
}

char AnswerJudge::Read(TestId test, int question, std::string_view letter) const {
  const char first = letter[0];
  // letter must not be empty, since its first byte is read before the size check.
  if (letter.size() != 1 || !((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
    return '\0';
  }
  char upper = static_cast<char>(first & ~0x20);
  if (letters_ == LetterScheme::Same) {
    // Generic sheets write the first choices on every question: A stands for F, and so on.
    const std::string_view offered = OfferedLetters(test, question);
    const auto choice = static_cast<std::size_t>(upper - 'A');
    // Under Same, 'B' on a question offering "FGHJK" reads as 'G'; a choice past the offered
    // letters reads as 0.
    upper = choice < offered.size() ? offered[choice] : '\0';
  }
  return upper != '\0' && (At(test, question).takes & Bit(upper)) != 0 ? upper : '\0';
}

AnswerFault AnswerJudge::FaultOf(TestId test, int question, std::string_view letter) const {
  const std::string_view offered = OfferedLetters(test, question);
  AnswerFault fault;
  if (letters_ == LetterScheme::Form && question % 2 == 0 && letter.size() == 1) {
    const auto choice = static_cast<std::size_t>((letter[0] & ~0x20) - 'A');
    // A non-letter gives a negative difference that wraps to a huge size_t, so it never sets the
    // flag.
    fault.same_letters_would_read = choice < offered.size();
  }
  // As the sheet writes them: the odd-numbered questions' letters stand for every question's.
  const std::string_view takes =
      letters_ == LetterScheme::Same ? OfferedLetters(test, 1) : offered;
  std::string message = "'";
  message += letter;
  message += "' is not an answer; question " + std::to_string(question) + " takes ";
  fault.message = std::move(message) + Listed(takes);
  return fault;
}

}  // namespace vantor::classfile
