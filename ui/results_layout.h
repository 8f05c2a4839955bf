#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "core/evaluation.h"
#include "core/report_row.h"
#include "core/test_id.h"
#include "platform/twips.h"

class QPainter;

// The results table as designed, in twips: what the window builds its controls from and what
// the printed page is painted from, so that the two cannot drift apart.
namespace vantor::results_layout {

// Picture1, the table without the window's button row.
inline constexpr platform::TwipsRect kTable = {0, 0, 5772, 3750};

// One pixel as the design counts it, at 96 dots per inch: the width of lines and borders.
inline constexpr double kPixel = 15;

struct HeaderSpec {
  const char* name;
  const char* caption;
  double left;
};
inline constexpr HeaderSpec kHeaders[] = {
    {"Label1",  "Test",          0},
    {"Label14", "Scale Score",   2520},
    {"Label26", "% At or Below", 3720},
};

struct LineSpec {
  const char* name;
  double x1, y1, x2, y2;
  int pixels;
};
inline constexpr LineSpec kLines[] = {
    {"Line1", 0,    240,  5640, 240,  1},  // under the headers
    {"Line2", 0,    3360, 5640, 3360, 2},  // above the Composite
    {"Line3", 2400, 0,    2400, 3720, 1},  // captions | scale scores
    {"Line4", 3600, 0,    3600, 3720, 1},  // scale scores | percents
};

enum class RowFont { Regular, Bold, LargeBold };
enum class BarColour { Blue, Red };

struct RowSpec {
  ReportRow row;
  const char* name;
  const char* caption;
  double left;
  double top;
  RowFont font;
  BarColour bar;
  double bar_height;
};
// In ReportRow order: tests and the Composite at the left edge in bold with blue bars, their
// subscore areas indented in regular text with red bars.
inline constexpr RowSpec kRows[] = {
    {ReportRow::English,   "Label2",  "English",                      0,   360,  RowFont::Bold,      BarColour::Blue, 132},
    {ReportRow::UM,        "Label4",  "Usage/Mechanics",              120, 600,  RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::RH,        "Label5",  "Rhetorical Skills",            120, 840,  RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::Math,      "Label3",  "Mathematics",                  0,   1200, RowFont::Bold,      BarColour::Blue, 132},
    {ReportRow::EA,        "Label6",  "Pre-Algebra/Elem Algebra",     120, 1440, RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::AG,        "Label7",  "Inter Algebra/Coord Geometry", 120, 1680, RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::GT,        "Label8",  "Plane Geometry/Trigonometry",  120, 1920, RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::Reading,   "Label9",  "Reading",                      0,   2280, RowFont::Bold,      BarColour::Blue, 132},
    {ReportRow::SS,        "Label10", "Social Studies/Sciences",      120, 2520, RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::AL,        "Label11", "Arts/Literature",              120, 2760, RowFont::Regular,   BarColour::Red,  132},
    {ReportRow::Science,   "Label12", "Science Reasoning",            0,   3120, RowFont::Bold,      BarColour::Blue, 132},
    {ReportRow::Composite, "Label13", "Composite",                    0,   3480, RowFont::LargeBold, BarColour::Blue, 252},
};
static_assert(NamesRowsInOrder(kRows, &RowSpec::row));

// Where a row's scale score and percent begin.
inline constexpr double kScaleLeft = 2520;
inline constexpr double kPercentLeft = 3720;

// A test's name as its row's caption gives it: "Science Reasoning".
QString TestCaption(TestId test);

QFont HeaderFont();
QFont FontOf(RowFont font);
QColor ColourOf(BarColour bar);

// A row's numbers as its cells show them: "21" and "58%".
QString ScaleText(const RowResult& result);
QString PercentText(const RowResult& result);

// A row's bar of `percent` of the full track, which is itself the bar of 100%.
platform::TwipsRect BarRect(const RowSpec& row, double percent);

// A bar as the results table draws it: `box` filled with `fill` inside a black border `border`
// wide, in the painter's units.
void DrawBorderedBox(QPainter& painter, const QRectF& box, double border, const QColor& fill);

}  // namespace vantor::results_layout
