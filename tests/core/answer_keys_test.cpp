/*
 * Checks that each test's answer key has one letter per question, that each letter comes from the
 * set for its question's parity, and that QuestionCaption formats captions and rejects question
 * numbers outside the test.
 */
#include "core/answer_keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vantor {
namespace {

TEST(AnswerKey, HasOneLetterPerQuestion) {
  for (TestId test : kAllTests) {
    EXPECT_EQ(AnswerKey(test).size(), static_cast<std::size_t>(QuestionCount(test)));
  }
}

TEST(AnswerKey, OddAndEvenQuestionsUseTheirOwnLetters) {
  struct Case { TestId test; std::string odd; std::string even; };
  const Case kCases[] = {{TestId::English, "ABCD", "FGHJ"},
                         {TestId::Math, "ABCDE", "FGHJK"},
                         {TestId::Reading, "ABCD", "FGHJ"},
                         {TestId::Science, "ABCD", "FGHJ"}};
  for (const Case& c : kCases) {
    const std::string_view key = AnswerKey(c.test);
    for (std::size_t i = 0; i < key.size(); ++i) {
      const int question = static_cast<int>(i) + 1;
      // Question numbers are index plus one, so key[0] is question 1 and uses the odd set. For
      // English, key[1] is question 2 and must be one of F, G, H or J.
      const std::string& allowed = question % 2 == 1 ? c.odd : c.even;
      EXPECT_NE(allowed.find(key[i]), std::string::npos)
          << "test " << static_cast<int>(c.test) << " question " << question << " key " << key[i];
    }
  }
}

TEST(QuestionCaption, IsNumberFullStopTwoBlanksAndKey) {
  struct Case { TestId test; int question; const char* caption; };
  // Numbers are not padded: "9.  C" and "10.  J" both have exactly two blanks before the letter.
  constexpr Case kCases[] = {
      {TestId::English, 1, "1.  D"},  {TestId::English, 9, "9.  C"},
      {TestId::English, 10, "10.  J"}, {TestId::English, 75, "75.  A"},
      {TestId::Math, 1, "1.  E"},     {TestId::Math, 60, "60.  F"},
      {TestId::Reading, 19, "19.  C"}, {TestId::Science, 40, "40.  H"},
  };
  for (const Case& c : kCases) EXPECT_EQ(QuestionCaption(c.test, c.question), c.caption);
}

TEST(QuestionCaption, RejectsQuestionsOffTheTest) {
  // Question 0 and Reading's question 41 each lie just off an end of their test.
  EXPECT_THROW((void)QuestionCaption(TestId::English, 0), std::out_of_range);
  EXPECT_THROW((void)QuestionCaption(TestId::Reading, 41), std::out_of_range);
}

}  // namespace
}  // namespace vantor
