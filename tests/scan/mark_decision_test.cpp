#include "scan/mark_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vantor::scan {
namespace {

// One question of a page whose other questions all hold their first letter at the page's level,
// as from a student who answers A and F throughout, with a slight wobble in every bubble.
struct Case {
  const char* name;
  double page_level;                // how dark this student's marks are
  std::map<char, double> question;  // the question's bubbles that hold something
  std::string letters;
  bool doubtful;
};
const Case kCases[] = {
    {"PenMark", 0.85, {{'B', 0.85}}, "B", false},
    {"LightPencilOnALightPencilPage", 0.3, {{'B', 0.28}}, "B", false},
    {"Blank", 0.85, {}, "", false},
    {"ErasureBesideAMark", 0.85, {{'A', 0.8}, {'C', 0.2}}, "A", false},
    {"TwoMarks", 0.6, {{'A', 0.6}, {'D', 0.55}}, "AD", false},
    {"HalfFilledAlone", 0.85, {{'C', 0.35}}, "", true},
    {"CheckMarkAlone", 0.85, {{'C', 0.15}}, "", true},
    {"NeitherErasedNorMarkedBesideAMark", 0.85, {{'A', 0.85}, {'B', 0.42}}, "A", true},
    {"ASecondMarkDrawnLighter", 0.85, {{'A', 0.85}, {'B', 0.55}}, "AB", false},
};

TEST(MarkDecisionTest, DecidesFromThePagesOwnLevels) {
  const sheet::PageLayout& page = sheet::LayoutFor(Paper::Letter).pages[1];
  // Science question 10, whose letters are F G H J: the case's A B C D stand for them.
  constexpr int kQuestion = 10;
  const std::string kLetters = "FGHJ";
  for (const Case& c : kCases) {
    std::vector<double> darkness(page.bubbles.size());
    std::size_t target = 0;
    for (std::size_t i = 0; i < darkness.size(); ++i) {
      const sheet::Bubble& bubble = page.bubbles[i];
      darkness[i] = 0.1 + 0.01 * static_cast<double>((i * 7) % 5) / 4;
      const bool first_letter = i == 0 || page.bubbles[i - 1].question != bubble.question ||
                                page.bubbles[i - 1].test != bubble.test;
      if (bubble.test == TestId::Science && bubble.question == kQuestion) {
        if (first_letter) target = i;
        const char letter = static_cast<char>('A' + (i - target));
        if (c.question.contains(letter)) darkness[i] = 0.1 + c.question.at(letter);
      } else if (first_letter) {
        darkness[i] += c.page_level;
      }
    }
    const std::vector<QuestionMarks> marks = DecideMarks(page, darkness);
    const auto read = std::ranges::find_if(marks, [](const QuestionMarks& q) {
      return q.test == TestId::Science && q.question == kQuestion;
    });
    ASSERT_NE(read, marks.end());
    std::string expected;
    for (const char letter : c.letters) expected += kLetters[static_cast<std::size_t>(letter - 'A')];
    EXPECT_EQ(read->doubtful(), c.doubtful) << c.name;
    if (!c.doubtful) {
      EXPECT_EQ(read->letters, expected) << c.name;
    }
    // Every other question reads its first letter, sure of it.
    for (const QuestionMarks& other : marks) {
      if (&other == &*read) continue;
      EXPECT_FALSE(other.doubtful()) << c.name;
      EXPECT_EQ(other.letters.size(), 1u) << c.name;
    }
  }
}

}  // namespace
}  // namespace vantor::scan
