#include <QFile>

#include "core/report_row.h"
#include "tests/core/sheet_fixture.h"
#include "tests/ui/pdf_words.h"
#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::PdfWord;

// A student with a different score on nearly every row, so that the numbers differ in width
// from row to row.
constexpr CorrectCounters kVariedCounters = {.UMCorrect = 31, .RHCorrect = 17, .EACorrect = 20,
                                             .AGCorrect = 7, .GTCorrect = 12, .SSCorrect = 9,
                                             .ALCorrect = 16, .ScienceCorrect = 26};

class ResultsPageTest : public testing::ProgramTest {
 protected:
  // Prints the results from their window as a user does, and closes it; the printed file.
  QString PrintFromTheWindow() {
    testing::WhenModalOpens([](QWidget* results) {
      QTest::mouseClick(Child(results, "cmdPrint"), Qt::LeftButton);
      results->close();
    });
    Click("cmdShowResults");
    EXPECT_TRUE(printing.warnings.empty());
    return printing.PdfPath(printing.dialogs_shown);
  }
};

std::vector<QString> TextsOf(const std::vector<PdfWord>& words) {
  std::vector<QString> texts;
  for (const PdfWord& word : words) texts.push_back(word.text);
  return texts;
}

// The page as the window printed it when Print drew the window's own controls, with the
// varied student above: `pdftotext -bbox` of that print, its metadata left out.
std::vector<PdfWord> PageAsTheWindowDrewIt() {
  QFile data(":/data/printed-results-words.xhtml");
  EXPECT_TRUE(data.open(QIODevice::ReadOnly)) << "test data missing";
  return testing::ParseWords(QString::fromUtf8(data.readAll()));
}

TEST_F(ResultsPageTest, PrintPutsEveryWordWithinAPointOfWhereTheWindowsOwnPagePutIt) {
  sheet = testing::SheetWithCounters(kVariedCounters);
  const std::vector<PdfWord> printed = testing::PdfWords(PrintFromTheWindow());
  const std::vector<PdfWord> expected = PageAsTheWindowDrewIt();
  ASSERT_GE(expected.size(), 3 * kReportRows.size());  // a caption and two numbers per row
  ASSERT_EQ(TextsOf(printed), TextsOf(expected));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QRectF& got = printed[i].box;
    const QRectF& want = expected[i].box;
    SCOPED_TRACE(expected[i].text.toStdString() + " #" + std::to_string(i));
    EXPECT_NEAR(got.left(), want.left(), 1.0);
    EXPECT_NEAR(got.top(), want.top(), 1.0);
    EXPECT_NEAR(got.right(), want.right(), 1.0);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1.0);
  }
}

}  // namespace
}  // namespace vantor
