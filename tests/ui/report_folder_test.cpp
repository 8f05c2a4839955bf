/*
 * Checks how report files are named and written. ReportName turns an id into a file name: it keeps
 * letters and marks of any script, composes decomposed accents, drops separators, dots and
 * punctuation that could leave the folder, and cuts the result to a byte limit. ReportFolder is
 * used in this order: Open, then Claim for each name, then Hold for each page, then Publish. Held
 * pages reach the folder only on Publish, and a folder destroyed before publishing leaves nothing
 * behind.
 */
#include "platform/report_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
  };
  for (const Case& c : kCases) EXPECT_EQ(ReportName(c.id), c.name) << c.id.toStdString();
}

// Together these cases pin the limit at 100 bytes. Fifty two-byte letters fill it exactly, while
// three-byte letters stop at 33 (99 bytes), leaving a byte unused rather than splitting a
// character.
TEST(ReportName, IsCutToItsLimitInBytesBetweenCharacters) {
  EXPECT_EQ(ReportName(Repeated("a", 300)), Repeated("a", kMaxReportNameBytes));
  // Two bytes each: 50 fit.
  EXPECT_EQ(ReportName(Repeated("é", 300)), Repeated("é", 50));
  // Three bytes each: 33 fit in 99 bytes, a 34th would not.
  EXPECT_EQ(ReportName(Repeated("李", 300)), Repeated("李", 33));
}

class ReportFolderTest : public ::testing::Test {
 protected:
  QString Folder() const { return scratch.filePath("reports"); }

  // Open signals failure by returning null and filling `error`, which is printed here.
  std::unique_ptr<ReportFolder> OpenFolder() {
    QString error;
    auto folder = ReportFolder::Open(Folder(), error);
    EXPECT_NE(folder, nullptr) << error.toStdString();
    return folder;
  }

  void Hold(ReportFolder& folder, const QString& name, const QByteArray& pdf) {
    QString error;
    EXPECT_TRUE(folder.Hold(name, pdf, error)) << error.toStdString();
  }

  // Hidden and system entries are listed too, sorted, so a stray temporary file or link left in
  // the folder shows up in comparisons.
  QStringList Files(const QString& path) const {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot, QDir::Name);
  }

  // A marker instead of empty bytes, so a missing file can never match an expected empty page.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }

  QTemporaryDir scratch;
};

// Names clash regardless of case, so "ann" becomes "ann-2". Since "ann-2" is then taken, it
// becomes "ann-2-2". An empty name falls back to the number, and so does "../", which cleans to
// empty. "12" then clashes with that fallback. A second 300-letter name is cut to 98 so that "-2"
// stays within 100.
TEST_F(ReportFolderTest, ClaimsEveryNameOnceRegardlessOfCase) {
  auto folder = OpenFolder();
  const QString kLong = Repeated("z", 300);
  EXPECT_EQ(folder->Claim("Ann", 1), "Ann");
  EXPECT_EQ(folder->Claim("ann", 2), "ann-2");
  EXPECT_EQ(folder->Claim("ANN", 3), "ANN-3");
  EXPECT_EQ(folder->Claim("ann-2", 4), "ann-2-2");
  EXPECT_EQ(folder->Claim("", 12), "12");
  EXPECT_EQ(folder->Claim("../", 5), "5");
  EXPECT_EQ(folder->Claim("12", 6), "12-2");
  EXPECT_EQ(folder->Claim(kLong, 7), Repeated("z", 100));
  // The suffix fits inside the limit.
  EXPECT_EQ(folder->Claim(kLong, 8), Repeated("z", 98) + "-2");
}

// The earlier file differs in size and content, so a partial overwrite would show.
TEST_F(ReportFolderTest, PublishesWholeFilesAndReplacesAnEarlierRunsFile) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  QFile earlier(Folder() + "/Ann.pdf");
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write(QByteArray(10000, 'x'));
  earlier.close();

  auto folder = OpenFolder();
  Hold(*folder, "Ann", "Ann's page");
  Hold(*folder, "Bo", "Bo's page");
  // Held, not yet in place.
  EXPECT_EQ(Read(Folder() + "/Ann.pdf"), QByteArray(10000, 'x'));
  EXPECT_FALSE(QFile::exists(Folder() + "/Bo.pdf"));
  QString error;
  ASSERT_TRUE(folder->Publish(error)) << error.toStdString();
  // Destroyed before listing, so anything it leaves on destruction would be seen.
  folder.reset();
  EXPECT_EQ(Files(Folder()), (QStringList{"Ann.pdf", "Bo.pdf"}));
  EXPECT_EQ(Read(Folder() + "/Ann.pdf"), "Ann's page");
  EXPECT_EQ(Read(Folder() + "/Bo.pdf"), "Bo's page");
}

// Two cases: a folder that Open created is removed, while one that already existed stays but is
// emptied of this run's files.
TEST_F(ReportFolderTest, ARunThatStopsBeforePublishingLeavesNothing) {
  auto folder = OpenFolder();
  Hold(*folder, "Ann", "page");
  folder.reset();
  EXPECT_FALSE(QFileInfo::exists(Folder())) << "the folder this run made for nothing stays";

  ASSERT_TRUE(QDir().mkpath(Folder()));
  folder = OpenFolder();
  Hold(*folder, "Ann", "page");
  folder.reset();
  EXPECT_TRUE(QFileInfo(Folder()).isDir()) << "a folder the user had is removed";
  EXPECT_EQ(Files(Folder()), QStringList{});
}

// "Ann.pdf" links to a file outside, and "up" links to the scratch folder. Claim strips the
// slashes from "up/../../Bo", giving "up....Bo", so it cannot pass through "up". The final listing
// shows nothing was written outside "reports".
TEST_F(ReportFolderTest, ALinkPlantedUnderAReportsNameIsReplacedNotFollowed) {
  const QString outside = scratch.filePath("outside.txt");
  QFile victim(outside);
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("keep me");
  victim.close();
  ASSERT_TRUE(QDir().mkpath(Folder()));
  ASSERT_TRUE(QFile::link(outside, Folder() + "/Ann.pdf"));
  ASSERT_TRUE(QFile::link(scratch.path(), Folder() + "/up"));

  auto folder = OpenFolder();
  Hold(*folder, folder->Claim("Ann", 1), "Ann's page");
  Hold(*folder, folder->Claim("up/../../Bo", 2), "Bo's page");
  QString error;
  ASSERT_TRUE(folder->Publish(error)) << error.toStdString();

  EXPECT_EQ(Read(outside), "keep me");
  EXPECT_FALSE(QFileInfo(Folder() + "/Ann.pdf").isSymLink());
  EXPECT_EQ(Read(Folder() + "/Ann.pdf"), "Ann's page");
  EXPECT_EQ(Read(Folder() + "/up....Bo.pdf"), "Bo's page");
  EXPECT_EQ(Files(scratch.path()), (QStringList{"outside.txt", "reports"}));
}

// A folder named "Bo.pdf" makes Publish fail, naming it, and Ann's page is not put in place
// either.
TEST_F(ReportFolderTest, AFolderUnderAReportsNameStopsThePublishingBeforeAnyRename) {
  ASSERT_TRUE(QDir().mkpath(Folder() + "/Bo.pdf"));
  auto folder = OpenFolder();
  Hold(*folder, "Ann", "Ann's page");
  Hold(*folder, "Bo", "Bo's page");
  QString error;
  EXPECT_FALSE(folder->Publish(error));
  EXPECT_TRUE(error.contains("Bo.pdf")) << error.toStdString();
  folder.reset();
  EXPECT_EQ(Files(Folder()), QStringList{"Bo.pdf"});
}

// The parent "missing" does not exist, and Open must fail naming the path rather than make it.
TEST_F(ReportFolderTest, AFolderThatCannotBeMadeIsAnError) {
  QString error;
  EXPECT_EQ(ReportFolder::Open(scratch.filePath("missing/reports"), error), nullptr);
  EXPECT_TRUE(error.contains("missing/reports")) << error.toStdString();
}

}  // namespace
}  // namespace vantor::platform
