#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/answer_keys.h"
#include "core/test_id.h"

namespace vantor::testing {

// One student's answers, per test in TestId order: one character per question, the letter as
// the form writes it, or - for none.
using Answers = std::array<std::string, kAllTests.size()>;

inline constexpr char kPrefixes[] = {'E', 'M', 'R', 'S'};
// The header of the one-column-per-test form.
inline constexpr char kTestsHeader[] = "id,english,math,reading,science\n";

// Every question right but the ones `wrong_every` and `blank_every` pick, which get another
// letter the question takes, or none.
inline Answers SomeRight(int wrong_every, int blank_every) {
  Answers answers;
  for (TestId test : kAllTests) {
    std::string& letters = answers[static_cast<std::size_t>(test)];
    letters = AnswerKey(test);
    for (int q = 1; q <= QuestionCount(test); ++q) {
      char& letter = letters[static_cast<std::size_t>(q - 1)];
      if (q % blank_every == 0) {
        letter = '-';
      } else if (q % wrong_every == 0) {
        const char first = q % 2 == 1 ? 'A' : 'F';
        letter = letter == first ? static_cast<char>(first + 1) : first;
      }
    }
  }
  return answers;
}

inline Answers AllBlank() {
  Answers answers;
  for (TestId test : kAllTests) {
    answers[static_cast<std::size_t>(test)] = std::string(static_cast<std::size_t>(QuestionCount(test)), '-');
  }
  return answers;
}

inline std::string QuestionHeader(const std::string& first_columns) {
  std::string header = first_columns;
  for (TestId test : kAllTests) {
    for (int q = 1; q <= QuestionCount(test); ++q) {
      header += ',' + std::string(1, kPrefixes[static_cast<std::size_t>(test)]) + std::to_string(q);
    }
  }
  return header;
}

// The cells of one row in the one-column-per-question form, as the header above orders them.
inline std::string QuestionCells(const Answers& answers) {
  std::string cells;
  for (const std::string& letters : answers) {
    for (const char letter : letters) cells += letter == '-' ? std::string(",") : std::string(",") + letter;
  }
  return cells;
}

// A class in the one-column-per-test form, one row per id, every answer right but a few.
inline std::string ClassFile(const std::vector<std::string>& ids) {
  std::string text = kTestsHeader;
  const Answers answers = SomeRight(7, 11);
  for (const std::string& id : ids) {
    text += '"' + id + '"';
    for (const std::string& letters : answers) text += ',' + letters;
    text += '\n';
  }
  return text;
}

// A class in the one-column-per-test form, one row per sheet, named s0, s1 and on.
inline std::string ClassOf(const std::vector<Answers>& sheets) {
  std::string text = kTestsHeader;
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    text += 's' + std::to_string(sheet);
    for (const std::string& letters : sheets[sheet]) text += ',' + letters;
    text += '\n';
  }
  return text;
}

}  // namespace vantor::testing
