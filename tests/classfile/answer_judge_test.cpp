/*
 * Unit tests of AnswerJudge on one Reading question whose key accepts any of A to D, and on how
 * each response is recorded. Reading 19 counts A to D in either case as correct, while a blank
 * scores nothing and is not missed, and an even question's letter still faults. The second test
 * shows that JudgeCells and JudgeCharacters record each answer in the form's own letters,
 * whichever LetterScheme the sheet used, and that both agree.
 */
#include "classfile/answer_judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::classfile {
namespace {

TEST(AnswerJudge, CountsAnyOneAnswerToTheQuestionTheKeyLeavesOpen) {
  struct Case {
    char answer;   // Reading 19's; every other Reading question is left blank
    int correct;
    std::vector<int> missed;
    bool fault;
  };
  const Case kCases[] = {
      {'A', 1, {}, false}, {'b', 1, {}, false}, {'C', 1, {}, false}, {'D', 1, {}, false},
      {'-', 0, {}, false},
      {'G', 0, {}, true},  // still an odd question's letters only
  };
  const AnswerJudge judge(LetterScheme::Form);
  for (const Case& c : kCases) {
    std::string answers(QuestionCount(TestId::Reading), '-');
    // Index 18 is question 19.
    answers[18] = c.answer;
    CorrectCounters counters;
    MissedQuestions questions;
    bool faulted = false;
    judge.JudgeCharacters(TestId::Reading, answers, 0, counters, questions,
                          [&](std::size_t, const AnswerFault&) { faulted = true; });
    EXPECT_EQ(faulted, c.fault) << c.answer;
    // After a fault, the counts are not checked.
    if (c.fault) continue;
    EXPECT_EQ(counters.TotalOf(TestId::Reading), c.correct) << c.answer;
    EXPECT_EQ(questions.missed[static_cast<std::size_t>(TestId::Reading)], c.missed) << c.answer;
  }
  // Its neighbours are judged against their keys as ever: 18 is H, 20 is J.
  std::string answers(QuestionCount(TestId::Reading), '-');
  // F on 18, whose key is H, is missed, while J on 20 is right, which makes a total of 1.
  answers[17] = 'F';
  answers[19] = 'J';
  CorrectCounters counters;
  MissedQuestions questions;
  judge.JudgeCharacters(TestId::Reading, answers, 0, counters, questions,
                        [](std::size_t, const AnswerFault&) {});
  EXPECT_EQ(counters.TotalOf(TestId::Reading), 1);
  EXPECT_EQ(questions.missed[static_cast<std::size_t>(TestId::Reading)], std::vector<int>{18});
}

// The item analysis counts letters as the form writes them, whichever way the sheet wrote them.
TEST(AnswerJudge, HandsOnEachAnswerAsTheFormWritesIt) {
  struct Case {
    LetterScheme letters;
    std::string cell;  // Math 2's, which offers F, G, H, J and K
    Response response;
  };
  // A Response for a letter is its position in kResponseLetters.
  const auto letter = [](char c) { return LetterResponse(kResponseLetters.find(c)); };
  const Case kCases[] = {
      {LetterScheme::Form, "G", letter('G')},     {LetterScheme::Form, "k", letter('K')},
      {LetterScheme::Form, " H ", letter('H')},   {LetterScheme::Form, "", Response::Blank},
      {LetterScheme::Form, "-", Response::Blank}, {LetterScheme::Form, "FG", Response::Multiple},
      {LetterScheme::Same, "B", letter('G')},     {LetterScheme::Same, "e", letter('K')},
  };
  for (const Case& c : kCases) {
    const AnswerJudge judge(c.letters);
    std::vector<std::string_view> fields(QuestionCount(TestId::Math), "");
    fields[1] = c.cell;
    std::vector<std::size_t> columns(fields.size());
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    // Prefilled with Multiple, so the judge must overwrite each entry, as responses[0] becoming
    // Blank shows.
    std::vector<Response> responses(fields.size(), Response::Multiple);
    CorrectCounters counters;
    MissedQuestions questions;
    const auto no_fault = [&](std::size_t, const AnswerFault& fault) {
      ADD_FAILURE() << c.cell << ": " << fault.message;
    };
    judge.JudgeCells(TestId::Math, fields, columns, counters, questions, no_fault, responses);
    EXPECT_EQ(responses[1], c.response) << "cell '" << c.cell << "'";
    EXPECT_EQ(responses[0], Response::Blank);
    // The one-column form, where it can hold the answer.
    if (c.cell.size() != 1) continue;
    std::string answers(QuestionCount(TestId::Math), '-');
    answers[1] = c.cell[0];
    std::vector<Response> in_one_field(fields.size(), Response::Multiple);
    judge.JudgeCharacters(TestId::Math, answers, 0, counters, questions, no_fault, in_one_field);
    EXPECT_EQ(in_one_field, responses) << "answers '" << answers << "'";
  }
}

}  // namespace
}  // namespace vantor::classfile
