/*
 * Defines the design data of the four section windows as constant SectionConfig values. For each
 * test it sets the question ranges of the columns, the lines between columns, the count rows of
 * the Number Correct frame and the sizes around them. The arrays are internal to this file and
 * reached only through the spans in each config. The spans view the arrays without copying, and
 * the arrays have static storage, so the spans stay valid for the program's life.
 */
#include "ui/section_config.h"

namespace vantor {
namespace {

using enum SubscoreArea;
using Column = SectionConfig::Column;
using CountRow = SectionConfig::CountRow;
// A named nullopt keeps the Total entries readable in the count-row tables below.
constexpr std::nullopt_t kTotal = std::nullopt;

// Three columns of questions: English, Reading and Science.
constexpr double kThreeColumnLines[] = {960, 2040};

// The columns cover questions 1 to 75 without gaps. Subscore counts of 40 + 35 add up to the
// Total's 75.
constexpr Column kEnglishColumns[] = {{120, 1, 25}, {1200, 26, 50}, {2280, 51, 75}};
constexpr CountRow kEnglishCounts[] = {
    {240, "Label1", "Usage/Mechanics",   "lblUMCorrect",    UM,     " of 40 correct"},
    {480, "Label2", "Rhetorical Skills", "lblRHCorrect",    RH,     " of 35 correct"},
    {840, "Label3", "Total",             "lblTotalCorrect", kTotal, " of 75 correct"},
};

// Two columns, 1 to 30 and 31 to 60, so a single line between them. The areas' 24 + 18 + 18 add up
// to the Total's 60.
constexpr Column kMathColumns[] = {{360, 1, 30}, {1920, 31, 60}};
constexpr double kMathColumnLines[] = {1536};
constexpr CountRow kMathCounts[] = {
    {240,  "Label1", "Pre-Alg/Elem Alg",    "lblEACorrect",    EA,     " of 24 correct"},
    {480,  "Label2", "Inter Alg/Coord Geo", "lblAGCorrect",    AG,     " of 18 correct"},
    {720,  "Label5", "Plane Geo/Trig",      "lblGTCorrect",    GT,     " of 18 correct"},
    {1080, "Label3", "Total",               "lblTotalCorrect", kTotal, " of 60 correct"},
};

// Reading and Science share these columns, since both have 40 questions, split 14 + 14 + 12.
constexpr Column kFortyQuestionColumns[] = {{120, 1, 14}, {1200, 15, 28}, {2280, 29, 40}};
constexpr CountRow kReadingCounts[] = {
    {240, "Label1", "S. Studies/Science", "lblSSCorrect",    SS,     " of 20 correct"},
    {480, "Label2", "Arts/Literature",    "lblALCorrect",    AL,     " of 20 correct"},
    {840, "Label3", "Total",              "lblTotalCorrect", kTotal, " of 40 correct"},
};

// Science has only a Total row, so its config has no total_line and a shorter frame.
constexpr CountRow kScienceCounts[] = {
    {240, "Label3", "Total", "lblTotalCorrect", kTotal, " of 40 correct"},
};

}  // namespace

const SectionConfig kEnglishConfig = {
    .name = "frmEnglish", .test = TestId::English, .caption = "Check English",
    .client_width = 3084, .client_height = 7980,
    .columns = kEnglishColumns, .column_lines = kThreeColumnLines, .grid_bottom = 6120,
    .frame_top = 6240, .frame_height = 1212, .count_rows = kEnglishCounts, .total_line = 720,
    .done_top = 7560,
};

const SectionConfig kMathConfig = {
    .name = "frmMath", .test = TestId::Math, .caption = "Check Math",
    .client_width = 3084, .client_height = 9480,
    .columns = kMathColumns, .column_lines = kMathColumnLines, .grid_bottom = 7320,
    .frame_top = 7440, .frame_height = 1452, .count_rows = kMathCounts, .total_line = 960,
    .done_top = 9000,
};

const SectionConfig kReadingConfig = {
    .name = "frmReading", .test = TestId::Reading, .caption = "Check Reading",
    .client_width = 3084, .client_height = 5400,
    .columns = kFortyQuestionColumns, .column_lines = kThreeColumnLines, .grid_bottom = 3480,
    .frame_top = 3600, .frame_height = 1212, .count_rows = kReadingCounts, .total_line = 720,
    .done_top = 4920,
};

const SectionConfig kScienceConfig = {
    .name = "frmScience", .test = TestId::Science, .caption = "Check Science",
    .client_width = 3084, .client_height = 4788,
    .columns = kFortyQuestionColumns, .column_lines = kThreeColumnLines, .grid_bottom = 3480,
    .frame_top = 3600, .frame_height = 612, .count_rows = kScienceCounts,
    .total_line = std::nullopt, .done_top = 4320,
};

}  // namespace vantor
