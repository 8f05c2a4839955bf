/*
 * Builds the fixed geometry of each paper's answer sheet, in points from the top-left. That covers
 * the corner markers, the code square beside the top-right marker, the text lines, and one block
 * of numbered bubble rows per test. LayoutFor builds each paper's layout once, on first use.
 * LayoutJson writes out the markers, code square and bubbles, and FormId hashes that JSON. So
 * moving any of them, or changing a test's questions or letters, changes the form id that printed
 * codes must match.
 */
#include "sheet/sheet_layout.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "classfile/test_names.h"
#include "core/answer_letters.h"

namespace vantor::sheet {
namespace {

struct PaperSize {
  Paper paper;
  std::string_view name;
  double width_pt;
  double height_pt;
};
// Sizes are in points, 72 to the inch.
constexpr PaperSize kPapers[] = {
    {Paper::A4, "a4", 595.28, 841.89},
    {Paper::Letter, "letter", 612, 792},
};

// Each test is a block of questions under its heading (the test's title), numbered down one
// column, then the next.
struct TestBlock {
  TestId test;
  int page;
};
// Gives the page each test is printed on; a page stacks its tests' blocks in this order.
constexpr TestBlock kBlocks[] = {
    {TestId::English, 1},
    {TestId::Math, 1},
    {TestId::Reading, 2},
    {TestId::Science, 2},
};
constexpr int kPages = 2;

// Points.
constexpr double kMarkerSize = 24;
constexpr double kCodeSize = 72;
// Clear paper between the code and the marker beside it, wider than the code's quiet zone.
constexpr double kCodeGap = 14;
// Text lines start 10 points right of the top-left marker's right edge.
constexpr double kTextLeft = kPrintableMargin + kMarkerSize + 10;
constexpr double kTitleBaseline = kPrintableMargin + 10;
constexpr double kIdBaseline = kPrintableMargin + 34;
constexpr double kInstructionsBaseline = kPrintableMargin + 56;
constexpr std::string_view kInstructions =
    "Fill one bubble per question completely, with a dark pencil or pen. Erase cleanly.";
// The first block starts 22 points below the bottom of the code square, the tallest thing along
// the top.
constexpr double kFirstBlockTop = kPrintableMargin + kCodeSize + 22;
constexpr double kHeadingHeight = 18;
constexpr double kGapBetweenBlocks = 14;
constexpr int kColumns = 5;
constexpr double kColumnWidth = 100;
constexpr double kRowPitch = 16;
// A question's number ends here, from its column's left; its first bubble's centre is further.
constexpr double kNumberRight = 16;
constexpr double kFirstBubble = 26;
constexpr double kBubblePitch = 16;
constexpr double kBubbleRadius = 6;
const PaperSize& SizeOf(Paper paper) {
  for (const PaperSize& paper_size : kPapers) {
    if (paper_size.paper == paper) return paper_size;
  }
  // This is reached only for a paper missing from kPapers, which then gets the first size.
  return kPapers[0];
}

std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  // A failed conversion writes "0", so the JSON stays well formed.
  return error == std::errc{} ? std::string(text, end) : "0";
}

SheetLayout Build(Paper paper) {
  const PaperSize& paper_size = SizeOf(paper);
  SheetLayout layout{paper, paper_size.width_pt, paper_size.height_pt, {}};
  // The far markers sit their own size plus a margin in from the right and bottom edges, so every
  // marker's outer edge is kPrintableMargin from the paper's edge.
  const double far_x = paper_size.width_pt - kPrintableMargin - kMarkerSize;
  const double far_y = paper_size.height_pt - kPrintableMargin - kMarkerSize;
  // The blocks are centred: five 100-point columns take 500 points, so on letter they start at
  // (612 - 500) / 2 = 56.
  const double blocks_left = (paper_size.width_pt - kColumns * kColumnWidth) / 2;
  for (int page = 1; page <= kPages; ++page) {
    PageLayout& out = layout.pages.emplace_back();
    out.number = page;
    // Markers go clockwise from the top-left, the order PageToPicture pairs with the corners found
    // in a picture.
    out.markers = {Square{kPrintableMargin, kPrintableMargin, kMarkerSize},
                   Square{far_x, kPrintableMargin, kMarkerSize}, Square{far_x, far_y, kMarkerSize},
                   Square{kPrintableMargin, far_y, kMarkerSize}};
    // The code's top lines up with the markers' tops, and its right edge is kCodeGap left of the
    // top-right marker.
    out.code = {far_x - kCodeGap - kCodeSize, kPrintableMargin, kCodeSize};
    std::string tests;
    for (const TestBlock& block : kBlocks) {
      if (block.page != page) continue;
      tests += (tests.empty() ? "" : " and ") +
               std::string(classfile::NamesOf(block.test).title);
    }
    out.title = {"Answer sheet, page " + std::to_string(page) + " of " + std::to_string(kPages) +
                     ": " + tests,
                 kTextLeft, kTitleBaseline};
    out.id = {"", kTextLeft, kIdBaseline};
    out.instructions = {std::string(kInstructions), kTextLeft, kInstructionsBaseline};

    double top = kFirstBlockTop;
    for (const TestBlock& block : kBlocks) {
      if (block.page != page) continue;
      out.headings.push_back(
          {std::string(classfile::NamesOf(block.test).title), blocks_left, top + kHeadingHeight - 6});
      top += kHeadingHeight;
      const int count = QuestionCount(block.test);
      // Rows round up, and questions run down a column before moving right. Example: 12 questions
      // give 3 rows, so question 8 lands in column 7/3 = 2, row 7%3 = 1, and the fifth column
      // stays empty.
      const int rows = (count + kColumns - 1) / kColumns;
      for (int q = 1; q <= count; ++q) {
        const double left = blocks_left + ((q - 1) / rows) * kColumnWidth;
        // Adding half a pitch puts y at the middle of its row, where both the bubbles and the
        // number are centred.
        const double y = top + ((q - 1) % rows + 0.5) * kRowPitch;
        // The number's baseline is 0.35 of kNumberPoints below the row's middle, which sets the
        // digits level with the bubbles.
        out.numbers.push_back({std::to_string(q), left + kNumberRight, y + kNumberPoints * 0.35});
        const std::string_view letters = OfferedLetters(block.test, q);
        for (std::size_t i = 0; i < letters.size(); ++i) {
          // There is one bubble per offered letter, in the order the letters are given, each
          // kBubblePitch right of the last. A pitch of 16 and a radius of 6 leave 4 points between
          // neighbours.
          out.bubbles.push_back({block.test, q, letters[i],
                                 left + kFirstBubble + static_cast<double>(i) * kBubblePitch, y,
                                 kBubbleRadius});
        }
      }
      // The next block starts below this block's rows, plus a gap.
      top += rows * kRowPitch + kGapBetweenBlocks;
    }
  }
  return layout;
}

// FNV-1a: short, and stable from one build to the next.
std::string HashName(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char name[9];
  // Eight zero-padded hex digits and the terminator fill `name` exactly.
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(hash));
  return name;
}

std::string SquareJson(const Square& square) {
  return R"({"x": )" + Number(square.x) + R"(, "y": )" + Number(square.y) + R"(, "size": )" +
         Number(square.size) + "}";
}

}  // namespace

std::string_view PaperName(Paper paper) { return SizeOf(paper).name; }

const SheetLayout& LayoutFor(Paper paper) {
  // Function-local statics are built once, on the first call, and C++ makes that initialisation
  // thread-safe.
  static const SheetLayout a4 = Build(Paper::A4);
  static const SheetLayout letter = Build(Paper::Letter);
  return paper == Paper::A4 ? a4 : letter;
}

std::string LayoutJson(const SheetLayout& layout) {
  std::string json = R"({"paper": ")" + std::string(PaperName(layout.paper)) +
                     R"(", "width_pt": )" + Number(layout.width_pt) + R"(, "height_pt": )" +
                     Number(layout.height_pt) + ",\n \"pages\": [";
  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    const PageLayout& page = layout.pages[p];
    json += (p == 0 ? "" : ",") + std::string("\n  {\"page\": ") + std::to_string(page.number) +
            ",\n   \"markers\": [";
    for (std::size_t m = 0; m < page.markers.size(); ++m) {
      json += (m == 0 ? "" : ", ") + SquareJson(page.markers[m]);
    }
    json += "],\n   \"code\": " + SquareJson(page.code) + ",\n   \"bubbles\": [";
    for (std::size_t b = 0; b < page.bubbles.size(); ++b) {
      const Bubble& bubble = page.bubbles[b];
      json += (b == 0 ? "\n    " : ",\n    ") + std::string(R"({"test": ")") +
              std::string(classfile::CodeOf(bubble.test)) + R"(", "question": )" +
              std::to_string(bubble.question) + R"(, "letter": ")" + bubble.letter +
              R"(", "x": )" + Number(bubble.x) + R"(, "y": )" + Number(bubble.y) +
              R"(, "r": )" + Number(bubble.r) + "}";
    }
    json += "]}";
  }
  return json + "]}\n";
}

std::string FormId(const SheetLayout& layout) {
  // Asked for on every page read: each paper's name is worked out once.
  static const std::string a4 = HashName(LayoutJson(LayoutFor(Paper::A4)));
  static const std::string letter = HashName(LayoutJson(LayoutFor(Paper::Letter)));
  return layout.paper == Paper::A4 ? a4 : letter;
}

}  // namespace vantor::sheet
