#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/paper.h"
#include "core/test_id.h"

namespace vantor::sheet {

inline constexpr std::array kAllPapers{Paper::A4, Paper::Letter};

// "a4" or "letter", as --paper and the sheet's code write it.
std::string_view PaperName(Paper paper);

// Nothing is printed nearer an edge than this, in points: every office printer reaches it.
inline constexpr double kPrintableMargin = 36;

// A square's top-left corner and side, in points from the page's top-left corner.
struct Square {
  double x = 0;
  double y = 0;
  double size = 0;
};

// One answer bubble: its centre and radius in points, and the letter printed in it.
struct Bubble {
  TestId test;
  int question;
  char letter;
  double x;
  double y;
  double r;
};

// Text the sheet prints, placed by its baseline's left end (or right end, for numbers).
struct Label {
  std::string text;
  double x;
  double y;
};

struct PageLayout {
  int number = 0;  // from 1
  // Top-left, top-right, bottom-right, bottom-left: the order the reader walks them.
  std::array<Square, 4> markers;
  Square code;
  Label title;      // what the page is, beside the top-left marker
  Label id;         // the student's id, printed under the title
  Label instructions;
  std::vector<Label> headings;  // one per test
  std::vector<Label> numbers;   // question numbers, right-aligned at x
  std::vector<Bubble> bubbles;
};

// Everything printed on a sheet, and where: the one source of both printing and reading.
struct SheetLayout {
  Paper paper;
  double width_pt;
  double height_pt;
  std::vector<PageLayout> pages;
};

// Point sizes the painter uses for the sheet's text; the layout leaves room for them.
inline constexpr double kTitlePoints = 10;
inline constexpr double kIdPoints = 14;
inline constexpr double kHeadingPoints = 10;
inline constexpr double kNumberPoints = 8;
inline constexpr double kLetterPoints = 6;
inline constexpr double kInstructionPoints = 8;

// The sheet for a paper size; built once.
const SheetLayout& LayoutFor(Paper paper);

// The layout as JSON: the paper, the page's size, and for each page its markers, its code and
// every bubble, in points from the page's top-left corner.
std::string LayoutJson(const SheetLayout& layout);

// A short name for a paper's layout, which changes whenever anything moves on the page: written in
// every sheet's code, so that a page printed from another layout is refused, not misread.
std::string FormId(const SheetLayout& layout);

}  // namespace vantor::sheet
