#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classfile/responses.h"
#include "core/missed_questions.h"
#include "core/score_sheet.h"
#include "core/test_id.h"

namespace vantor::classfile {

// How a class file writes the letters of even-numbered questions: as the form does (F, G, H, J
// and K), or as generic bubble sheets do, A to E on every question.
enum class LetterScheme { Form, Same };

// Two bits each: AnswerJudge gathers them as two sets of questions.
enum class Verdict : std::uint8_t { Correct = 0, Wrong = 1, Omitted = 2, Invalid = 3 };

struct AnswerFault {
  std::string message;
  // An A to E on an even-numbered question, which --same-letters would have read.
  bool same_letters_would_read = false;
};

// Called for each answer that the question does not take, with the field that holds it.
using ReportFault = std::function<void(std::size_t field, const AnswerFault& fault)>;

// Holds a sheet's answers against the keys, and adds up its correct answers per area and its
// questions missed and omitted.
class AnswerJudge {
 public:
  explicit AnswerJudge(LetterScheme letters);

  // One test in the one-column-per-question form: question q's cell is
  // fields[question_fields[q - 1]], and holds a letter, several letters for a multiple mark
  // (never correct), or nothing, - or . for no answer, with blanks around it. False when a cell
  // holds something else. Each question's answer goes to `responses` too, unless it is empty.
  bool JudgeCells(TestId test, std::span<const std::string_view> fields,
                  std::span<const std::size_t> question_fields, CorrectCounters& counters,
                  MissedQuestions& questions, const ReportFault& report,
                  std::span<Response> responses = {}) const;

  // One test in one field, one UTF-8 character per question: a letter, or -, . or a blank for
  // no answer. An empty field is a test left blank. The field must hold one character per
  // question, or none. Each question's answer goes to `responses` too, unless it is empty.
  bool JudgeCharacters(TestId test, std::string_view answers, std::size_t field,
                       CorrectCounters& counters, MissedQuestions& questions,
                       const ReportFault& report, std::span<Response> responses = {}) const;

 private:
  // What one answer comes to, in one byte: its verdict in the low two bits and, above them, the
  // answer it stands for (--same-letters reads A as F on even questions). One lookup gives
  // both, so keeping the answers costs next to nothing.
  using Judged = std::uint8_t;
  static constexpr Judged JudgedAs(Verdict verdict, Response response) {
    return static_cast<Judged>(static_cast<unsigned>(verdict) |
                               static_cast<unsigned>(response) << 2);
  }
  static Verdict VerdictOf(Judged judged) { return static_cast<Verdict>(judged & 3); }
  static Response ResponseOf(Judged judged) { return static_cast<Response>(judged >> 2); }

  // Every letter's, in either case, by its place in the alphabet.
  using LetterJudgements = std::array<Judged, 32>;

  struct Question {
    std::uint32_t takes;  // one bit per letter from A
    LetterJudgements letters;
  };

  // A set of a test's questions, question q at bit q - 1.
  using QuestionSet = std::array<std::uint64_t, (kMostQuestions + 63) / 64>;
  struct Area {
    std::int16_t CorrectCounters::*counter;
    QuestionSet questions;
  };

  // The verdicts on a test's questions, as the sets of questions with each verdict bit set.
  struct Verdicts {
    QuestionSet low{};
    QuestionSet high{};

    void Set(std::size_t i, Verdict verdict) {
      const auto bits = static_cast<std::uint64_t>(verdict);
      low[i / 64] |= (bits & 1) << (i % 64);
      high[i / 64] |= (bits >> 1) << (i % 64);
    }
    [[nodiscard]] Verdict At(std::size_t i) const {
      return static_cast<Verdict>(((low[i / 64] >> (i % 64)) & 1) |
                                  (((high[i / 64] >> (i % 64)) & 1) << 1));
    }
  };

  void Tally(TestId test, const Verdicts& verdicts, CorrectCounters& counters,
             MissedQuestions& questions) const;
  static Judged CellJudged(const Question& question, std::string_view cell);
  // The letter as the form writes it, or 0 where the question does not take it.
  char Read(TestId test, int question, std::string_view letter) const;
  // What is wrong with a letter that Read does not take.
  AnswerFault FaultOf(TestId test, int question, std::string_view letter) const;
  const Question& At(TestId test, int question) const {
    return questions_[static_cast<std::size_t>(test)][static_cast<std::size_t>(question - 1)];
  }

  LetterScheme letters_;
  std::array<std::vector<Question>, kAllTests.size()> questions_;
  std::array<std::vector<Area>, kAllTests.size()> areas_;
};

}  // namespace vantor::classfile
