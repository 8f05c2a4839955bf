/*
 * Checks ClassifyQuestion, which gives the subscore area of a question in a test. English and Math
 * are checked against a second transcription laid out in rows of ten. The test also checks area
 * sizes against printed totals, Reading's passage boundaries, that Science has no area, and that
 * out-of-range questions throw.
 */
#include "core/question_areas.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantor {
namespace {

using enum SubscoreArea;

std::string Name(SubscoreArea area) {
  constexpr const char* kNames[] = {"UM", "RH", "EA", "AG", "GT", "SS", "AL"};
  // The array is indexed by the enum's integer value, so its order must follow SubscoreArea's
  // declared order.
  return kNames[static_cast<int>(area)];
}

// The same classification transcribed a second time, in the form's rows of ten, so that a
// mistyped number in either transcription shows up.
const std::vector<std::string> kEnglishRowsOfTen = {
    "UM UM RH RH UM UM RH UM RH UM", "RH RH UM UM RH UM RH UM RH UM",
    "RH UM UM RH RH UM UM RH UM UM", "UM UM RH RH RH RH RH UM RH UM",
    "UM UM UM RH RH RH UM RH RH UM", "UM RH UM UM UM RH UM UM UM RH",
    "RH UM RH UM UM RH UM UM RH RH", "UM UM RH RH RH",
};
const std::vector<std::string> kMathRowsOfTen = {
    "AG EA EA EA EA EA GT EA EA EA", "EA GT EA AG GT EA AG EA AG EA",
    "AG EA AG EA AG EA GT GT EA GT", "EA EA AG EA GT AG EA EA AG GT",
    "AG GT GT GT GT AG AG EA GT AG", "GT EA AG GT AG AG GT GT AG GT",
};

void ExpectRowsOfTen(TestId test, const std::vector<std::string>& rows) {
  std::string expected;
  // Each name in both strings is followed by one blank, so the strings match word for word.
  // English's seven rows hold 6 × 10 + 5 = 75 entries.
  for (const std::string& row : rows) expected += row + " ";
  std::string actual;
  // Dereferencing the optional relies on every English and Math question having an area.
  for (int q = 1; q <= QuestionCount(test); ++q) actual += Name(*ClassifyQuestion(test, q)) + " ";
  EXPECT_EQ(actual, expected);
}

TEST(ClassifyQuestion, EnglishAndMathMatchTheFormsRowsOfTen) {
  ExpectRowsOfTen(TestId::English, kEnglishRowsOfTen);
  ExpectRowsOfTen(TestId::Math, kMathRowsOfTen);
}

TEST(ClassifyQuestion, AreasHaveTheirPrintedSizes) {
  // English's 75 questions split into UM 40 and RH 35, Math's 60 into 24, 18 and 18, and Reading's
  // 40 into 20 and 20.
  const std::map<SubscoreArea, int> kSizes = {{UM, 40}, {RH, 35}, {EA, 24}, {AG, 18},
                                              {GT, 18}, {SS, 20}, {AL, 20}};
  std::map<SubscoreArea, int> sizes;
  for (TestId test : {TestId::English, TestId::Math, TestId::Reading}) {
    for (int q = 1; q <= QuestionCount(test); ++q) ++sizes[*ClassifyQuestion(test, q)];
  }
  EXPECT_EQ(sizes, kSizes);
}

TEST(ClassifyQuestion, ReadingSwitchesAreaAtItsPassageBoundaries) {
  struct Case { int question; SubscoreArea area; };
  // Reading alternates in blocks of ten questions: 1–10 AL, 11–20 SS, 21–30 AL and 31–40 SS. Each
  // case is the first or last question of a block.
  constexpr Case kCases[] = {{1, AL},  {10, AL}, {11, SS}, {20, SS},
                             {21, AL}, {30, AL}, {31, SS}, {40, SS}};
  for (const Case& c : kCases) {
    EXPECT_EQ(ClassifyQuestion(TestId::Reading, c.question), c.area) << "question " << c.question;
  }
}

TEST(ClassifyQuestion, ScienceHasNoArea) {
  for (int q = 1; q <= QuestionCount(TestId::Science); ++q) {
    EXPECT_FALSE(ClassifyQuestion(TestId::Science, q).has_value()) << "question " << q;
  }
}

TEST(ClassifyQuestion, RejectsQuestionsOffTheTest) {
  EXPECT_THROW((void)ClassifyQuestion(TestId::English, 0), std::out_of_range);
  // Question 61 lies one past Math's 60, and question 41 one past Science's 40.
  EXPECT_THROW((void)ClassifyQuestion(TestId::Math, 61), std::out_of_range);
  EXPECT_THROW((void)ClassifyQuestion(TestId::Science, 41), std::out_of_range);
}

}  // namespace
}  // namespace vantor
