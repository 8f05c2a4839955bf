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
    answers[18] = c.answer;
    CorrectCounters counters;
    MissedQuestions questions;
    bool faulted = false;
    judge.JudgeCharacters(TestId::Reading, answers, 0, counters, questions,
                          [&](std::size_t, const AnswerFault&) { faulted = true; });
    EXPECT_EQ(faulted, c.fault) << c.answer;
    if (c.fault) continue;
    EXPECT_EQ(counters.TotalOf(TestId::Reading), c.correct) << c.answer;
    EXPECT_EQ(questions.missed[static_cast<std::size_t>(TestId::Reading)], c.missed) << c.answer;
  }
  // Its neighbours are judged against their keys as ever: 18 is H, 20 is J.
  std::string answers(QuestionCount(TestId::Reading), '-');
  answers[17] = 'F';
  answers[19] = 'J';
  CorrectCounters counters;
  MissedQuestions questions;
  judge.JudgeCharacters(TestId::Reading, answers, 0, counters, questions,
                        [](std::size_t, const AnswerFault&) {});
  EXPECT_EQ(counters.TotalOf(TestId::Reading), 1);
  EXPECT_EQ(questions.missed[static_cast<std::size_t>(TestId::Reading)], std::vector<int>{18});
}

}  // namespace
}  // namespace vantor::classfile
