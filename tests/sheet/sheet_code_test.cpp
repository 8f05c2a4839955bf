/*
 * Checks that a sheet's code text parses back to the same SheetCode for named and unnamed sheets.
 * It also checks that text from another layout version, paper, page, name or printing form is read
 * as no code at all.
 */
#include "sheet/sheet_code.h"

#include <gtest/gtest.h>

namespace vantor::sheet {
namespace {

TEST(SheetCodeTest, ReadsBackWhatItWrites) {
  const SheetCode kCodes[] = {
      {"0badf00d", Paper::Letter, 1, "S-1042", 0, ""},
      {"0badf00d", Paper::A4, 2, "María José  Ortiz", 0, ""},  // blanks and UTF-8 as they are
      {"0badf00d", Paper::A4, 2, "", 17, "k3x9"},  // unnamed: its printing and copy number
  };
  for (const SheetCode& code : kCodes) {
    // The whole SheetCode is compared, so every field must survive the round trip, including the
    // name's exact bytes.
    EXPECT_EQ(ParseCodeText(CodeText(code)), code) << CodeText(code);
  }
}

TEST(SheetCodeTest, RefusesTextThatIsNotASheetsCode) {
  const char* kTexts[] = {
      "https://example.org/",
      "VANTOR-SHEET2 0badf00d letter 1 N S-1",  // a later layout's code
      "VANTOR-SHEET1 0badf00d legal 1 N S-1",
      "VANTOR-SHEET1 0badf00d letter 0 N S-1",
      "VANTOR-SHEET1 0badf00d letter 1 N ",
      "VANTOR-SHEET1 0badf00d letter 1 U",
      "VANTOR-SHEET1 0badf00d letter 1 U 2",        // no printing
      "VANTOR-SHEET1 0badf00d letter 1 U k3x9/2x",
      "VANTOR-SHEET1 0badf00d letter 1 U k-3/2",
      "VANTOR-SHEET1 0badf00d letter 1 X S-1",
  };
  for (const char* text : kTexts) EXPECT_EQ(ParseCodeText(text), std::nullopt) << text;
}

}  // namespace
}  // namespace vantor::sheet
