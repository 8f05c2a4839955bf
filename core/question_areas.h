#pragma once

#include <optional>
#include <span>

#include "core/test_id.h"

namespace vantor {

// Subscore areas: UM and RH in English; EA, AG and GT in Math; SS and AL in Reading.
enum class SubscoreArea { UM, RH, EA, AG, GT, SS, AL };

// The area a question counts for; none for Science, which has no areas.
// Throws std::out_of_range for a question outside 1..QuestionCount(test).
std::optional<SubscoreArea> ClassifyQuestion(TestId test, int question);

// The area of every question of a test, question 1 first.
std::span<const std::optional<SubscoreArea>> QuestionAreas(TestId test);

}  // namespace vantor
