/*
 * Clicks the results window's Print button with a fake print service in place and checks what came
 * out. A PDF is read back with poppler's pdftotext and pdftoppm to check its text, colours and
 * sizes; a job sent to a private CUPS queue is read from its spool file and attributes. Other
 * tests cover a cancelled dialog and output files that cannot be written. Three more arrange for a
 * confirmed print to fail at the server. Each failure must bring exactly one warning and leave the
 * window as it was.
 */
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <algorithm>
#include <cstdlib>

#include "platform/twips.h"
#include "tests/core/sheet_fixture.h"
#include "tests/ui/pdf_words.h"
#include "tests/ui/print_server.h"
#include "tests/ui/window_testing.h"

// Printing the results: to a PDF file, to a print server's queue, and each way either can fail.
namespace vantor {
namespace {

using testing::Child;
using testing::PdfPage;
using testing::PdfText;

using PrintingTest = testing::ProgramTest;

TEST_F(PrintingTest, CancellingThePrinterDialogPrintsNothingAndLeavesTheWindowAsItWas) {
  // The fake dialog answers cancel, so no first PDF may appear and no warning may be shown.
  printing.accept = false;
  WithResults([&](QWidget* results) {
    const QSize before = results->size();
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(printing.dialogs_shown, 1);
    EXPECT_FALSE(QFile::exists(printing.PdfPath(1)));
    EXPECT_TRUE(printing.warnings.empty());
    EXPECT_EQ(results->size(), before);
    EXPECT_TRUE(Child<QWidget>(results, "cmdPrint")->isVisible());
    EXPECT_TRUE(Child<QWidget>(results, "cmdClose")->isVisible());
  });
}

// The longest horizontal run of pixels of one colour, in pixels.
int LongestRun(const QImage& image, const QColor& colour) {
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts as the colour when each channel is within 40, so antialiased or slightly
      // shifted shades from rendering still extend the run.
      const bool same = std::abs(c.red() - colour.red()) < 40 &&
                        std::abs(c.green() - colour.green()) < 40 &&
                        std::abs(c.blue() - colour.blue()) < 40;
      // Any other pixel ends the run, and each row starts a new one.
      run = same ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST_F(PrintingTest, PrintsTheTableAsTextAtItsPhysicalSizeWithoutTheButtons) {
  sheet = testing::SheetWithEveryQuestionTicked();
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    // Clicked twice, so the second PDF can be compared with the first below.
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    EXPECT_TRUE(printing.warnings.empty());
    // The window keeps 5796 by 4260 twips after printing.
    EXPECT_EQ(results->size(), platform::ToPixels(5796, 4260));
    EXPECT_TRUE(Child<QWidget>(results, "cmdClose")->isVisible());
  });

  const QString text = PdfText(printing.PdfPath(1));
  for (const char* expected : {"Test", "Scale Score", "% At or Below", "English", "Usage/Mechanics",
                               "Inter Algebra/Coord Geometry", "Science Reasoning", "Composite",
                               "36", "18", "99%"}) {
    EXPECT_TRUE(text.contains(expected)) << expected << " missing from:\n" << text.toStdString();
  }
  EXPECT_FALSE(text.contains("Print")) << text.toStdString();
  EXPECT_FALSE(text.contains("Close")) << text.toStdString();
  // Exactly twelve, so a table printed twice, giving 24, fails too.
  EXPECT_EQ(text.count("99%"), 12);

  // At 96 dots per inch a bar of 99% is 1477 twips, just over 98 dots, borders included.
  const QImage page = PdfPage(printing.PdfPath(1), 96);
  ASSERT_FALSE(page.isNull());
  // 1477 twips at 15 twips per dot is about 98.5 dots; 95 to 99 allows for edge shading while a
  // scaled page would fall outside.
  EXPECT_GE(LongestRun(page, Qt::blue), 95);
  EXPECT_LE(LongestRun(page, Qt::blue), 99);
  EXPECT_GE(LongestRun(page, Qt::red), 95);

  // Two prints in a row give the same page.
  EXPECT_EQ(PdfText(printing.PdfPath(2)), text);
  EXPECT_EQ(PdfPage(printing.PdfPath(2), 96), page);
}

TEST_F(PrintingTest, PrintsBlackOnWhiteWhateverPaletteTheScreenUses) {
  sheet = testing::SheetWithEveryQuestionTicked();
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    // The second print happens while `dark` holds the dark palette; the first used the normal one.
    const testing::ThemeChange dark(QApplication::font(), testing::DarkPalette());
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
  });

  const QImage dark_page = PdfPage(printing.PdfPath(2), 96);
  ASSERT_FALSE(dark_page.isNull());
  // Pixel for pixel, the screen's palette must not reach the page.
  EXPECT_EQ(dark_page, PdfPage(printing.PdfPath(1), 96));
  // Every printed word is dark on white, and the rules, 5640 twips long, are black.
  const QImage points = PdfPage(printing.PdfPath(2), 72);  // one pixel per point
  const std::vector<testing::PdfWord> words = testing::PdfWords(printing.PdfPath(2));
  for (const testing::PdfWord& word : words) {
    // Both the boxes and the 72 dpi render are in points, so the rounded box indexes the image
    // directly.
    const QRect box = word.box.toRect();
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) darkest = std::min(darkest, qGray(points.pixel(x, y)));
    }
    // At least one pixel of each word must be darker than grey 80, which light text from a dark
    // palette would not reach.
    EXPECT_LT(darkest, 80) << word.text.toStdString();
  }
  // Guards the loop above against passing on a page with no words found.
  EXPECT_GE(words.size(), 40u);
  // 5640 twips at 15 twips per dot is 376 dots, so a black rule must run at least 370.
  EXPECT_GE(LongestRun(dark_page, Qt::black), 370);
  // A dark palette background would turn the corner dark.
  EXPECT_EQ(dark_page.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_GE(LongestRun(dark_page, Qt::blue), 95);
  EXPECT_GE(LongestRun(dark_page, Qt::red), 95);
}

// After a print that did not happen: the user was told once, and the window is as it was.
void ExpectToldNotPrinted(const testing::FakePrintService& printing, QWidget* results) {
  EXPECT_EQ(printing.warnings, std::vector<QString>{"The results were not printed."});
  // The window keeps its printing size, 5796 by 4260 twips, after the failure.
  EXPECT_EQ(results->size(), platform::ToPixels(5796, 4260));
  EXPECT_TRUE(Child<QWidget>(results, "cmdPrint")->isVisible());
  EXPECT_TRUE(Child<QWidget>(results, "cmdClose")->isVisible());
}

TEST_F(PrintingTest, AFailedPrintIsReportedToTheUser) {
  struct Case {
    const char* what;
    QString file;
  };
  // Each path fails differently: a parent folder missing, a folder where a file is expected, and a
  // device that fails every write.
  const Case cases[] = {
      {"a folder that does not exist", printing.folder.filePath("no-such-folder/page.pdf")},
      {"a folder in place of the file", printing.folder.path()},
      {"a full disk", "/dev/full"},
  };
  // Writing to it fails as on a full disk; a missing one would be created as a plain file.
  ASSERT_TRUE(QFile::exists("/dev/full"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Warnings are cleared for each case, so each checks its own single warning.
    printing.output_file = c.file;
    printing.warnings.clear();
    WithResults([&](QWidget* results) {
      QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
      ExpectToldNotPrinted(printing, results);
    });
  }
}

// Printing to a print server of the test's own, with a queue of the kind a user has.
class PrintServerTest : public PrintingTest {
 protected:
  void SetUp() override {
    // Skips with the reason when no server can start. Both steps run before PrintingTest::SetUp,
    // so CUPS_SERVER already names the private server and printing.queue is set when the base
    // fixture sets up.
    if (const QString why = server.Start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString failed = server.AddQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    printing.queue = testing::PrivatePrintServer::kQueue;
    PrintingTest::SetUp();
  }

  testing::PrivatePrintServer server;
};

TEST_F(PrintServerTest, ThePageReachesTheQueueUnderTheProgramsName) {
  sheet = testing::SheetWithEveryQuestionTicked();
  // What the user chose in the dialog besides the printer goes with the job.
  printing.after_choosing = [this] {
    // Set after the dialog closes, as choices made in it would be; the job's copies and media must
    // carry them.
    printing.printer->setCopyCount(2);
    printing.printer->setPageSize(QPageSize(QPageSize::A5));
  };
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    EXPECT_TRUE(printing.warnings.empty()) << server.Log().toStdString();
  });

  const auto jobs = server.Jobs();
  ASSERT_EQ(jobs.size(), 1u) << server.Log().toStdString();
  EXPECT_EQ(jobs[0].title.toStdString(), "Vantor results");
  EXPECT_EQ(server.JobAttribute(jobs[0].id, "copies").toStdString(), "2");
  EXPECT_EQ(server.JobAttribute(jobs[0].id, "media").toStdString(), "A5");
  // The job is held, so its document is still in the spool to be read.
  const QString text = PdfText(jobs[0].document);
  for (const char* expected : {"Scale Score", "% At or Below", "Usage/Mechanics", "Composite"}) {
    EXPECT_TRUE(text.contains(expected)) << expected << " missing from:\n" << text.toStdString();
  }
  EXPECT_EQ(text.count("99%"), 12);
  EXPECT_FALSE(text.contains("Print")) << text.toStdString();
}

// Each way a confirmed print can fail to reach the queue, arranged before Print is clicked or
// as the printer dialog closes.
struct Failure {
  const char* name;
  std::function<void(testing::PrivatePrintServer&, testing::FakePrintService&)> arrange;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class PrintServerFailureTest : public PrintServerTest,
                               public ::testing::WithParamInterface<Failure> {};

TEST_P(PrintServerFailureTest, IsReportedAndLeavesTheWindowAsItWas) {
  // The first failure acts now; the other two install an after_choosing hook that acts as the
  // dialog closes.
  GetParam().arrange(server, printing);
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    ExpectToldNotPrinted(printing, results);
  });
  // No job may reach the queue, held or otherwise.
  EXPECT_TRUE(server.Jobs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PrivateServer, PrintServerFailureTest,
    ::testing::Values(
        Failure{"QueueRejectsJobs",
                [](testing::PrivatePrintServer& server, testing::FakePrintService&) {
                  const QString failed =
                      server.Run("cupsreject", {testing::PrivatePrintServer::kQueue});
                  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
                }},
        Failure{"QueueRemovedAfterTheDialog",
                [](testing::PrivatePrintServer& server, testing::FakePrintService& printing) {
                  printing.after_choosing = [&server] {
                    const QString failed =
                        server.Run("lpadmin", {"-x", testing::PrivatePrintServer::kQueue});
                    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
                  };
                }},
        Failure{"ServerStoppedAfterTheDialog",
                [](testing::PrivatePrintServer& server, testing::FakePrintService& printing) {
                  // The server ends after the printer was chosen, so sending the job finds nothing
                  // listening.
                  printing.after_choosing = [&server] { server.Stop(); };
                }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor
