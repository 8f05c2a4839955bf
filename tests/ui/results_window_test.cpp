#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>

#include "core/next_score.h"
#include "platform/twips.h"
#include "tests/core/sheet_fixture.h"
#include "tests/ui/print_server.h"
#include "tests/ui/window_testing.h"
#include "ui/results_window.h"

namespace vantor {
namespace {

using testing::Child;
using testing::VisibleWindow;

class ResultsWindowTest : public testing::ProgramTest {
 protected:
  static std::vector<QString> Column(QWidget* results, const char* array) {
    std::vector<QString> texts;
    for (int i = 0; i < 12; ++i) {
      texts.push_back(Child<QLabel>(results, QString("%1_%2").arg(array).arg(i))->text());
    }
    return texts;
  }

  // The caption labels, in ReportRow order.
  static std::vector<QLabel*> Captions(QWidget* results) {
    std::vector<QLabel*> captions;
    for (const char* name : {"Label2", "Label4", "Label5", "Label3", "Label6", "Label7", "Label8",
                             "Label9", "Label10", "Label11", "Label12", "Label13"}) {
      captions.push_back(Child<QLabel>(results, name));
    }
    return captions;
  }

  static QFrame* Bar(QWidget* results, int row) {
    return Child<QFrame>(results, QString("pctPBar_%1").arg(row));
  }
  static QFrame* Back(QWidget* results, int row) {
    return Child<QFrame>(results, QString("pctPBack_%1").arg(row));
  }
};

std::vector<QString> Texts(std::initializer_list<const char*> texts) {
  return {texts.begin(), texts.end()};
}

TEST_F(ResultsWindowTest, WithNoTicksShowsTheLowestScoresAndOnePercentBars) {
  WithResults([](QWidget* results) {
    EXPECT_EQ(results->windowTitle(), "Test Results");
    EXPECT_EQ(Column(results, "lblSS"),
              Texts({"1", "1", "1", "2", "1", "1", "3", "1", "1", "1", "2", "2"}));
    EXPECT_EQ(Column(results, "lblPAB"), std::vector<QString>(12, "1%"));
    for (int row = 0; row < 12; ++row) {
      // 1% of the track is 14.92 twips: about one pixel, and never more than two.
      EXPECT_GE(Bar(results, row)->width(), 1) << "row " << row;
      EXPECT_LE(Bar(results, row)->width(), 2) << "row " << row;
      EXPECT_EQ(Bar(results, row)->geometry().topLeft(), Back(results, row)->geometry().topLeft());
    }
    // The rest of the white track stays visible to the right of the bar.
    const QImage table = Child<QWidget>(results, "Picture1")->grab().toImage();
    const QRect track = Back(results, 0)->geometry();
    EXPECT_EQ(table.pixelColor(track.center()), QColor(Qt::white));
  });
}

TEST_F(ResultsWindowTest, WithEveryTickShowsTheHighestScoresAndBarsJustShortOfTheirTracks) {
  sheet = testing::SheetWithEveryQuestionTicked();
  WithResults([](QWidget* results) {
    EXPECT_EQ(Column(results, "lblSS"),
              Texts({"36", "18", "18", "36", "18", "18", "18", "36", "18", "18", "36", "36"}));
    EXPECT_EQ(Column(results, "lblPAB"), std::vector<QString>(12, "99%"));
    for (int row = 0; row < 12; ++row) {
      const int shortfall = Back(results, row)->width() - Bar(results, row)->width();
      // 14.92 twips short: one pixel at 96 dots per inch, rounded edge by edge.
      EXPECT_GE(shortfall, 1) << "row " << row;
      EXPECT_LE(shortfall, 2) << "row " << row;
    }
    // Each bar lies above its white track, so the bar's colour shows.
    const QImage table = Child<QWidget>(results, "Picture1")->grab().toImage();
    const QRect english = Bar(results, 0)->geometry();
    EXPECT_EQ(table.pixelColor(english.center()), QColor(Qt::blue));
    const QRect usage = Bar(results, 1)->geometry();
    EXPECT_EQ(table.pixelColor(usage.center()), QColor(Qt::red));
  });
}

TEST_F(ResultsWindowTest, EveryOpeningComputesAfreshFromTheFullTrack) {
  WithResults([](QWidget* results) { EXPECT_EQ(Column(results, "lblSS")[0], "1"); });
  for (int q = 1; q <= QuestionCount(TestId::English); ++q) sheet.SetMark(TestId::English, q, true);
  sheet.Recount(TestId::English);
  WithResults([](QWidget* results) {
    EXPECT_EQ(Column(results, "lblSS")[0], "36");
    EXPECT_EQ(Column(results, "lblPAB")[0], "99%");
    EXPECT_EQ(Column(results, "lblSS")[3], "2");  // Math untouched
    EXPECT_GE(Back(results, 0)->width() - Bar(results, 0)->width(), 1);
    EXPECT_LE(Back(results, 0)->width() - Bar(results, 0)->width(), 2);
  });
}

TEST(NextScoreText, SaysHowManyMoreAnswersAndWhereForTheComposite) {
  using enum TestId;
  struct Case { NextScore next; const char* text; };
  const Case kCases[] = {
      {{1, 23, {}}, "1 more correct answer gives 23"},
      {{3, 23, {}}, "3 more correct answers give 23"},
      {{}, "No higher score"},
      {{1, 11, {Math}}, "1 more correct answer in Mathematics: a Composite of 11"},
      {{2, 23, {Math, Science}},
       "2 more correct answers in Mathematics or Science Reasoning: a Composite of 23"},
      {{2, 23, {Math, Reading, Science}},
       "2 more correct answers in Mathematics, Reading or Science Reasoning: a Composite of 23"},
      {{4, 30, {English, Math, Reading, Science}},
       "4 more correct answers in English, Mathematics, Reading or Science Reasoning: "
       "a Composite of 30"},
  };
  for (const Case& c : kCases) EXPECT_EQ(NextScoreText(c.next), c.text);
}

TEST_F(ResultsWindowTest, EachCaptionTellsWhatItsNextScoreCostsToScreenReadersToo) {
  MarkQuestions(sheet, TestId::English, [](int) { return true; });
  // English at 36 with nothing else: 36, 2, 1, 2 make a Composite of 10, and the first answer in
  // Mathematics, Reading or Science adds two to a scale score, a mean of 10.75.
  const std::vector<QString> expected = Texts({
      "No higher score",
      "No higher score",
      "No higher score",
      "1 more correct answer gives 4",
      "1 more correct answer gives 2",
      "1 more correct answer gives 3",
      "1 more correct answer gives 5",
      "1 more correct answer gives 3",
      "1 more correct answer gives 2",
      "2 more correct answers give 2",
      "1 more correct answer gives 4",
      "1 more correct answer in Mathematics, Reading or Science Reasoning: a Composite of 11",
  });
  WithResults([&](QWidget* results) {
    std::vector<QString> tips, descriptions;
    for (const QLabel* caption : Captions(results)) {
      tips.push_back(caption->toolTip());
      descriptions.push_back(caption->accessibleDescription());
    }
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(descriptions, expected);
    EXPECT_EQ(Captions(results)[11]->text(), "Composite");
  });
}

TEST_F(ResultsWindowTest, IsModalOverTheMainWindowWhereTheDesignPlacesIt) {
  WithResults([this](QWidget* results) {
    EXPECT_EQ(QApplication::activeModalWidget(), results);
    EXPECT_EQ(results->parentWidget(), main_window.get());
    EXPECT_EQ(results->windowModality(), Qt::ApplicationModal);
    const QPoint screen_origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    EXPECT_EQ(results->mapToGlobal(QPoint(0, 0)),
              screen_origin + QPoint(platform::ToPixels(2760), platform::ToPixels(3756)));
    EXPECT_EQ(results->size(), platform::ToPixels(5796, 4260));

    // The main window takes no input meanwhile. Clicks and keys go through the window system,
    // as a user's would, so that modality applies to them. A button that took either would be
    // pressed there and then; an access key clicks it only a moment later.
    auto* english = Child<QPushButton>(main_window.get(), "cmdCheckEnglish");
    auto* math = Child<QPushButton>(main_window.get(), "cmdCheckMath");
    const QSignalSpy english_pressed(english, &QAbstractButton::pressed);
    const QSignalSpy math_pressed(math, &QAbstractButton::pressed);
    QTest::mouseClick(main_window->windowHandle(), Qt::LeftButton, {},
                      english->mapTo(main_window.get(), english->rect().center()));
    QTest::keyClick(main_window->windowHandle(), Qt::Key_M, Qt::AltModifier);
    testing::DeliverPostedEvents();
    EXPECT_EQ(english_pressed.count(), 0);
    EXPECT_EQ(math_pressed.count(), 0);
    EXPECT_EQ(VisibleWindow("frmEnglish"), nullptr);
    EXPECT_EQ(VisibleWindow("frmMath"), nullptr);
  });
}

TEST_F(ResultsWindowTest, EnterPrintsFirstAndEscCloses) {
  printing.accept = false;
  QPointer<QWidget> opened;
  WithResults([&](QWidget* results) {
    opened = results;
    // The focus moves in a moment after the window becomes active; a busy machine shows the gap.
    QWidget* print = Child<QWidget>(results, "cmdPrint");
    EXPECT_TRUE(QTest::qWaitFor([print] { return QApplication::focusWidget() == print; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(printing.dialogs_shown, 1);
    EXPECT_EQ(printing.last_title, "Print Results");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_TRUE(opened.isNull());  // unloaded, so the next opening starts from the design
}

TEST_F(ResultsWindowTest, CancellingThePrinterDialogPrintsNothingAndLeavesTheWindowAsItWas) {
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

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftotext";
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each word with its box in points, as pdftotext's XHTML lists them.
QString PdfWords(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {"-bbox", pdf, "-"});
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftotext";
  return QString::fromUtf8(process.readAllStandardOutput());
}

QImage PdfPage(const QString& pdf, int dpi) {
  const QString stem = pdf + QString("-%1dpi").arg(dpi);
  QProcess process;
  process.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-singlefile", pdf, stem});
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftoppm";
  return QImage(stem + ".png");
}

// The longest horizontal run of pixels of one colour, in pixels.
int LongestRun(const QImage& image, const QColor& colour) {
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool same = std::abs(c.red() - colour.red()) < 40 &&
                        std::abs(c.green() - colour.green()) < 40 &&
                        std::abs(c.blue() - colour.blue()) < 40;
      run = same ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST_F(ResultsWindowTest, PrintsTheTableAsTextAtItsPhysicalSizeWithoutTheButtons) {
  sheet = testing::SheetWithEveryQuestionTicked();
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    EXPECT_TRUE(printing.warnings.empty());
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
  EXPECT_EQ(text.count("99%"), 12);

  // At 96 dots per inch a bar of 99% is 1477 twips, just over 98 dots, borders included.
  const QImage page = PdfPage(printing.PdfPath(1), 96);
  ASSERT_FALSE(page.isNull());
  EXPECT_GE(LongestRun(page, Qt::blue), 95);
  EXPECT_LE(LongestRun(page, Qt::blue), 99);
  EXPECT_GE(LongestRun(page, Qt::red), 95);

  // Two prints in a row give the same page.
  EXPECT_EQ(PdfText(printing.PdfPath(2)), text);
  EXPECT_EQ(PdfPage(printing.PdfPath(2), 96), page);
}

TEST_F(ResultsWindowTest, PrintsBlackOnWhiteWhateverPaletteTheScreenUses) {
  sheet = testing::SheetWithEveryQuestionTicked();
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    const testing::ThemeChange dark(QApplication::font(), testing::DarkPalette());
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
  });

  const QImage dark_page = PdfPage(printing.PdfPath(2), 96);
  ASSERT_FALSE(dark_page.isNull());
  EXPECT_EQ(dark_page, PdfPage(printing.PdfPath(1), 96));
  // Every printed word is dark on white, and the rules, 5640 twips long, are black.
  const QImage points = PdfPage(printing.PdfPath(2), 72);  // one pixel per point
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  int words = 0;
  for (const QRegularExpressionMatch& m : word.globalMatch(PdfWords(printing.PdfPath(2)))) {
    const QRect box(QPoint(m.captured(1).toDouble(), m.captured(2).toDouble()),
                    QPoint(m.captured(3).toDouble(), m.captured(4).toDouble()));
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) darkest = std::min(darkest, qGray(points.pixel(x, y)));
    }
    EXPECT_LT(darkest, 80) << m.captured(5).toStdString();
    ++words;
  }
  EXPECT_GE(words, 40);
  EXPECT_GE(LongestRun(dark_page, Qt::black), 370);
  EXPECT_EQ(dark_page.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_GE(LongestRun(dark_page, Qt::blue), 95);
  EXPECT_GE(LongestRun(dark_page, Qt::red), 95);
}

// After a print that did not happen: the user was told once, and the window is as it was.
void ExpectToldNotPrinted(const testing::FakePrintService& printing, QWidget* results) {
  EXPECT_EQ(printing.warnings, std::vector<QString>{"The results were not printed."});
  EXPECT_EQ(results->size(), platform::ToPixels(5796, 4260));
  EXPECT_TRUE(Child<QWidget>(results, "cmdPrint")->isVisible());
  EXPECT_TRUE(Child<QWidget>(results, "cmdClose")->isVisible());
}

TEST_F(ResultsWindowTest, AFailedPrintIsReportedToTheUser) {
  struct Case {
    const char* what;
    QString file;
  };
  const Case cases[] = {
      {"a folder that does not exist", printing.folder.filePath("no-such-folder/page.pdf")},
      {"a folder in place of the file", printing.folder.path()},
      {"a full disk", "/dev/full"},
  };
  // Writing to it fails as on a full disk; a missing one would be created as a plain file.
  ASSERT_TRUE(QFile::exists("/dev/full"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printing.output_file = c.file;
    printing.warnings.clear();
    WithResults([&](QWidget* results) {
      QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
      ExpectToldNotPrinted(printing, results);
    });
  }
}

// Printing to a print server of the test's own, with a queue of the kind a user has.
class PrintServerTest : public ResultsWindowTest {
 protected:
  void SetUp() override {
    if (const QString why = server.Start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString failed = server.AddQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    printing.queue = testing::PrivatePrintServer::kQueue;
    ResultsWindowTest::SetUp();
  }

  testing::PrivatePrintServer server;
};

TEST_F(PrintServerTest, ThePageReachesTheQueueUnderTheProgramsName) {
  sheet = testing::SheetWithEveryQuestionTicked();
  // What the user chose in the dialog besides the printer goes with the job.
  printing.after_choosing = [this] {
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

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class PrintServerFailureTest : public PrintServerTest,
                               public ::testing::WithParamInterface<Failure> {};

TEST_P(PrintServerFailureTest, IsReportedAndLeavesTheWindowAsItWas) {
  GetParam().arrange(server, printing);
  WithResults([&](QWidget* results) {
    QTest::mouseClick(Child<QWidget>(results, "cmdPrint"), Qt::LeftButton);
    ExpectToldNotPrinted(printing, results);
  });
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
                  printing.after_choosing = [&server] { server.Stop(); };
                }}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantor
