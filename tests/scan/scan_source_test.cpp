/*
 * Tests ScanSource built from PDF bytes held in memory. A sheet-sized page is drawn at
 * kPdfDotsPerInch, and a page whose pixel size would be too large is refused with ScanSourceError.
 * The PDF is built by hand so its page box can be set freely.
 */
#include "scan/scan_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::scan {
namespace {

// A one-page PDF with the page box `box`, its cross-reference table worked out.
std::string OnePagePdf(const std::string& box) {
  // Objects are numbered from 1 in this order, matching the 1 0 R, 2 0 R and 3 0 R references.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Each object's byte offset is recorded before it is appended, for the cross-reference table.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // Entry 0 is the required free entry with generation 65535. Each later entry is a 10-digit
  // zero-padded offset followed by a generation of 00000 and "n".
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

TEST(ScanSource, DrawsASheetSizedPdfPageAndRefusesOneTooLargeToDraw) {
  const ScanSource letter = ScanSource::FromPdfData(OnePagePdf("[0 0 612 792]"));
  ASSERT_EQ(letter.pages(), 1);
  const cv::Mat page = letter.Page(0);
  // The box is in points, 72 to the inch, so 612 by 792 is an 8.5 by 11 inch page. Its pixel size
  // is points times dots per inch divided by 72.
  EXPECT_EQ(page.cols, 612 * kPdfDotsPerInch / 72);
  EXPECT_EQ(page.rows, 792 * kPdfDotsPerInch / 72);

  // 200 inches square would be 40,000 pixels a side at 200 dpi.
  const ScanSource huge = ScanSource::FromPdfData(OnePagePdf("[0 0 14400 14400]"));
  // The error names the page counting from 1, although Page takes a 0-based index.
  try {
    const cv::Mat drawn = huge.Page(0);
    ADD_FAILURE() << "drew a page of " << drawn.cols << " pixels a side";
  } catch (const ScanSourceError& error) {
    EXPECT_STREQ(error.what(), "page 1 is too large for a sheet");
  }
}

}  // namespace
}  // namespace vantor::scan
