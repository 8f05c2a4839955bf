#pragma once

#include <optional>
#include <span>

#include "core/question_areas.h"
#include "core/test_id.h"

namespace vantor {

// Design data of one section check window. Positions and sizes are in twips, relative to the
// client area or, for count rows, to the "Number Correct" frame.
struct SectionConfig {
  struct Column {
    double left;
    int first_question;
    int last_question;
  };
  struct CountRow {
    double top;
    const char* caption_name;
    const char* caption;
    const char* count_name;
    std::optional<SubscoreArea> area;  // none: the test's total
    const char* literal;
  };

  const char* name;
  TestId test;
  const char* caption;
  double client_width;
  double client_height;
  std::span<const Column> columns;
  std::span<const double> column_lines;  // x of the lines between columns
  double grid_bottom;                    // y of the line under the grid
  double frame_top;
  double frame_height;
  std::span<const CountRow> count_rows;
  std::optional<double> total_line;  // y of the line above the Total row, inside the frame
  double done_top;
};

extern const SectionConfig kEnglishConfig;
extern const SectionConfig kMathConfig;
extern const SectionConfig kReadingConfig;
extern const SectionConfig kScienceConfig;

}  // namespace vantor
