#include "platform/report_name.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

QString Repeated(const QString& text, int times) { return text.repeated(times); }

TEST(ReportName, KeepsLettersOfAnyScriptAndDropsWhatCouldLeaveTheFolder) {
  struct Case { QString id; QString name; };
  const Case kCases[] = {
      {"Ana María", "Ana_María"},
      {"../x", "x"},
      {"/etc/passwd", "etcpasswd"},
      {".hidden", "hidden"},
      {"..", ""},
      {"", ""},
      {"O'Brien, Pat", "OBrien_Pat"},
      {"a\tb", "a_b"},
      {"Ωμέγα-7_b.c", "Ωμέγα-7_b.c"},
      {"李小龙", "李小龙"},
      {"मोहन", "मोहन"},                  // vowel signs are marks: they stay with their letters
      {QString("Jose\u0301"), "José"},  // decomposed accents are composed first
      {"C:\\x*?<>|\"", "Cx"},
      {"up/../../Bo", "up....Bo"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReportName(c.id), c.name) << c.id.toStdString();
}

TEST(ReportName, IsCutToItsLimitInBytesBetweenCharacters) {
  EXPECT_EQ(ReportName(Repeated("a", 300)), Repeated("a", kMaxReportNameBytes));
  // Two bytes each: 50 fit.
  EXPECT_EQ(ReportName(Repeated("é", 300)), Repeated("é", 50));
  // Three bytes each: 33 fit in 99 bytes, a 34th would not.
  EXPECT_EQ(ReportName(Repeated("李", 300)), Repeated("李", 33));
}

TEST(ReportNames, ClaimsEveryNameOnceRegardlessOfCase) {
  ReportNames names;
  const QString kLong = Repeated("z", 300);
  EXPECT_EQ(names.Claim("Ann", 1), "Ann");
  EXPECT_EQ(names.Claim("ann", 2), "ann-2");
  EXPECT_EQ(names.Claim("ANN", 3), "ANN-3");
  EXPECT_EQ(names.Claim("ann-2", 4), "ann-2-2");
  EXPECT_EQ(names.Claim("", 12), "12");
  EXPECT_EQ(names.Claim("../", 5), "5");
  EXPECT_EQ(names.Claim("12", 6), "12-2");
  EXPECT_EQ(names.Claim(kLong, 7), Repeated("z", 100));
  // The suffix fits inside the limit.
  EXPECT_EQ(names.Claim(kLong, 8), Repeated("z", 98) + "-2");
}

}  // namespace
}  // namespace vantor::platform
