/*
 * Renders answer sheets to PDF for each paper in sheet::kAllPapers and checks the file with
 * Poppler's command-line tools: page count and size, the absence of images, embedded fonts and the
 * text on each page. The fixture's Write builds the pages of one named sheet and one unnamed copy,
 * joins them into a single AnswerSheetsPdf and saves it in a temporary folder that lasts as long
 * as the test.
 */
#include "ui/answer_sheet_page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "tests/ui/pdf_reading.h"

namespace vantor {
namespace {

using testing::PopplerSays;

class AnswerSheetPdfTest : public ::testing::TestWithParam<Paper> {
 protected:
  // One named sheet and one unnamed copy, two pages each.
  QString Write() {
    const sheet::SheetLayout& layout = sheet::LayoutFor(GetParam());
    std::vector<sheet::SheetCode> pages = sheet::PageCodes(layout, "Ana Lima 0417", 0, "");
    // The empty name and the 3 reappear in the copy's page text as "Name:" and "(copy 3)".
    for (const sheet::SheetCode& code : sheet::PageCodes(layout, "", 3, "a1")) pages.push_back(code);
    const QByteArray pdf = AnswerSheetsPdf(pages);
    const QString path = folder_.filePath("sheets.pdf");
    QFile file(path);
    // The whole write is checked, so that a short write fails here instead of leaving the tools to
    // read a truncated file.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    return path;
  }

  QTemporaryDir folder_;
};

TEST_P(AnswerSheetPdfTest, DrawsEveryPageInVectorsWithItsFontsEmbedded) {
  const QString pdf = Write();
  const QString info = PopplerSays("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +4\\n"))) << info.toStdString();
  const sheet::SheetLayout& layout = sheet::LayoutFor(GetParam());
  // The layout's size is rounded to whole points to match the form of pdfinfo's size line.
  const QString size = QString("Page size: +%1 x %2 pts")
                           .arg(std::round(layout.width_pt))
                           .arg(std::round(layout.height_pt));
  EXPECT_TRUE(info.contains(QRegularExpression(size))) << info.toStdString();

  // Only the header and its rule when the document has no picture at all.
  EXPECT_EQ(PopplerSays("pdfimages", {"-list", pdf}).trimmed().count('\n'), 1);
  // pdffonts prints a title row and a dashed rule before one line per font; mid(2) keeps only the
  // fonts.
  const QStringList fonts = PopplerSays("pdffonts", {pdf}).trimmed().split('\n').mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    // Embedded, the column after the encoding.
    EXPECT_TRUE(font.contains(QRegularExpression(" yes +(yes|no) +(yes|no) +\\d+ +\\d+$")))
        << font.toStdString();
  }
}

TEST_P(AnswerSheetPdfTest, PrintsTheIdAndEachTestsHeadingOnItsPage) {
  const QString pdf = Write();
  struct PageText {
    int page;
    QStringList words;
  };
  // Pages 1 and 2 belong to the named sheet, 3 and 4 to the copy; each word only has to appear
  // somewhere in its page's text.
  const PageText kPages[] = {{1, {"Ana Lima 0417", "English", "Mathematics", "75", "60"}},
                             {2, {"Ana Lima 0417", "Reading", "Science", "40"}},
                             {3, {"Name:", "(copy 3)", "English"}},
                             {4, {"(copy 3)", "Science"}}};
  for (const PageText& page : kPages) {
    // -f and -l limit the extraction to the one page, so a word printed on the wrong page fails.
    const QString text = testing::PdfText(
        pdf, {"-layout", "-f", QString::number(page.page), "-l", QString::number(page.page)});
    for (const QString& word : page.words) {
      EXPECT_TRUE(text.contains(word)) << "page " << page.page << ": " << word.toStdString();
    }
  }
}

// One instance per paper, named by PaperName so that a failure shows which paper it was.
INSTANTIATE_TEST_SUITE_P(Papers, AnswerSheetPdfTest, ::testing::ValuesIn(sheet::kAllPapers),
                         [](const auto& info) { return std::string(sheet::PaperName(info.param)); });

}  // namespace
}  // namespace vantor
