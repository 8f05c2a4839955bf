#include "core/answer_keys.h"

#include <stdexcept>
#include <string>

namespace vantor {
namespace {

// In rows of ten questions, as printed on the form's key.
constexpr std::string_view kEnglish =
    "DGDFBFBGCJ"  //  1-10
    "CJCFAJBGBJ"  // 11-20
    "CJCJCHBFBF"  // 21-30
    "AFCGDGBGDH"  // 31-40
    "DFCJAGBHAH"  // 41-50
    "AHDJAJCGDH"  // 51-60
    "AFDGCFAHBG"  // 61-70
    "AGDGA";      // 71-75

constexpr std::string_view kMath =
    "EJAGDHDGBH"  //  1-10
    "DKCFEGCGAK"  // 11-20
    "AJDHDHBHDF"  // 21-30
    "DGEJEKEGEH"  // 31-40
    "DGBFBHAGCK"  // 41-50
    "DGCFCFDKAF";  // 51-60

// Question 19's letter is missing from the printed key; C keeps it among the odd letters.
constexpr int kOpenReadingQuestion = 19;
constexpr std::string_view kReading =
    "AGCHDGDFAG"  //  1-10
    "BHDFBGDHCJ"  // 11-20
    "DHCGAHAGDH"  // 21-30
    "CJAGBJCJBF";  // 31-40

constexpr std::string_view kScience =
    "AFCHDJBGCF"  //  1-10
    "CGAJBHAGDH"  // 11-20
    "AGAJAJAFDG"  // 21-30
    "CJDJBFBFDH";  // 31-40

}  // namespace

std::string_view AnswerKey(TestId test) {
  switch (test) {
    case TestId::English: return kEnglish;
    case TestId::Math: return kMath;
    case TestId::Reading: return kReading;
    case TestId::Science: return kScience;
  }
  throw std::logic_error("unknown test");
}

bool KeyIsOpen(TestId test, int question) {
  return test == TestId::Reading && question == kOpenReadingQuestion;
}

std::string QuestionCaption(TestId test, int question) {
  RequireQuestion(test, question);
  return std::to_string(question) + ".  " + AnswerKey(test)[question - 1];
}

}  // namespace vantor
