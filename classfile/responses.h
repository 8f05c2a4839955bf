#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/test_id.h"

namespace vantor::classfile {

// The letters a question can offer, in the order the item analysis lists them.
inline constexpr std::string_view kResponseLetters = "ABCDEFGHJK";

// What a sheet gave as its answer to one question: the letter it chose, as the form writes it
// (its place in kResponseLetters), no letter, or several.
enum class Response : std::uint8_t { Blank = kResponseLetters.size(), Multiple };

inline constexpr std::size_t kResponseKinds = kResponseLetters.size() + 2;

constexpr Response LetterResponse(std::size_t place) { return static_cast<Response>(place); }
constexpr std::size_t Place(Response response) { return static_cast<std::size_t>(response); }

// A sheet's answers, per test in TestId order, question 1 first.
using SheetResponses = std::array<std::array<Response, kMostQuestions>, kAllTests.size()>;

}  // namespace vantor::classfile
