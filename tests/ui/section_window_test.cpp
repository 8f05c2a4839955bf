/*
 * Tests the four question windows that the main window's buttons open. Each window must open with
 * one unticked box per question, captioned by the core, and with exactly the count labels of its
 * design. Ticking and unticking must update those labels and the fixture's shared `sheet`
 * together, and unticked boxes draw red in whatever palette is current. The keyboard behaves as
 * designed, windows keep their counts apart, and each is a fixed dialog with no owner. kSections
 * drives the tests that loop over all four windows, and SectionWindowTest's helpers look windows
 * and controls up by object name.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <string>

#include "core/answer_keys.h"
#include "core/question_areas.h"
#include "ui/section_config.h"
#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::VisibleWindow;

class SectionWindowTest : public testing::ProgramTest {
 protected:
  // Clicks a main-window button, then finds the window by object name among the visible ones. If
  // it is missing, this adds a non-fatal failure and returns null, so a caller that loops over
  // windows ASSERTs on the result before using it.
  QWidget* Open(const QString& button, const QString& window) {
    Click(button);
    QWidget* opened = VisibleWindow(window);
    if (opened == nullptr) ADD_FAILURE() << window.toStdString() << " did not open";
    return opened;
  }
  // Box names count from zero while questions count from one, so question 1 is chkQuestion_0 and
  // Mathematics' question 60 is chkQuestion_59.
  static QCheckBox* Box(QWidget* window, int question) {
    return Child<QCheckBox>(window, QString("chkQuestion_%1").arg(question - 1));
  }
  static QString Text(QWidget* window, const char* label) {
    return Child<QLabel>(window, label)->text();
  }
};

// design_counts pairs each count label's object name with the text it shows before any tick.
struct SectionCase {
  const char* button;
  const char* window;
  TestId test;
  std::vector<std::pair<const char*, const char*>> design_counts;
};

// The totals are the sums of their areas: English 40 + 35 = 75, Mathematics 24 + 18 + 18 = 60 and
// Reading 20 + 20 = 40, while Science has only its Total.
const SectionCase kSections[] = {
    {"cmdCheckEnglish", "frmEnglish", TestId::English,
     {{"lblUMCorrect", "0 of 40 correct"}, {"lblRHCorrect", "0 of 35 correct"},
      {"lblTotalCorrect", "0 of 75 correct"}}},
    {"cmdCheckMath", "frmMath", TestId::Math,
     {{"lblEACorrect", "0 of 24 correct"}, {"lblAGCorrect", "0 of 18 correct"},
      {"lblGTCorrect", "0 of 18 correct"}, {"lblTotalCorrect", "0 of 60 correct"}}},
    {"cmdCheckReading", "frmReading", TestId::Reading,
     {{"lblSSCorrect", "0 of 20 correct"}, {"lblALCorrect", "0 of 20 correct"},
      {"lblTotalCorrect", "0 of 40 correct"}}},
    {"cmdCheckScience", "frmScience", TestId::Science, {{"lblTotalCorrect", "0 of 40 correct"}}},
};

TEST_F(SectionWindowTest, OpensInItsDesignStateWithEveryQuestionAndItsKey) {
  for (const SectionCase& s : kSections) {
    QWidget* window = Open(s.button, s.window);
    ASSERT_NE(window, nullptr);
    // The number of check boxes must equal the test's question count, so a stray or missing box
    // fails here even if every named box is found.
    EXPECT_EQ(window->findChildren<QCheckBox*>().size(), QuestionCount(s.test)) << s.window;
    for (int q = 1; q <= QuestionCount(s.test); ++q) {
      const QCheckBox* box = Box(window, q);
      EXPECT_EQ(box->text().toStdString(), QuestionCaption(s.test, q));
      EXPECT_FALSE(box->isChecked());
      testing::ExpectTickStyle(*box, false);
    }
    // Exactly the count rows of the design; Science shows only its Total.
    const auto labels = window->findChildren<QLabel*>(QRegularExpression("^lbl"));
    // Only labels whose object names start with "lbl" are counted, and there must be exactly as
    // many as design_counts lists, so an extra count row fails as surely as a wrong text.
    EXPECT_EQ(labels.size(), static_cast<qsizetype>(s.design_counts.size())) << s.window;
    for (const auto& [label, text] : s.design_counts) EXPECT_EQ(Text(window, label), text);
  }
}

// English question 1 falls in the UM area: its tick moves the UM and Total counts and leaves RH at
// zero.
TEST_F(SectionWindowTest, TickingEnglishOneCountsItForUsageMechanicsAndUntickingUndoesIt) {
  QWidget* english = Open("cmdCheckEnglish", "frmEnglish");
  QCheckBox* first = Box(english, 1);
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_TRUE(first->isChecked());
  testing::ExpectTickStyle(*first, true);
  EXPECT_EQ(Text(english, "lblUMCorrect"), "1 of 40 correct");
  EXPECT_EQ(Text(english, "lblRHCorrect"), "0 of 35 correct");
  EXPECT_EQ(Text(english, "lblTotalCorrect"), "1 of 75 correct");
  EXPECT_TRUE(sheet.GetMark(TestId::English, 1));
  // Ticking leaves the caption's text as it was; only the state and style change.
  EXPECT_EQ(first->text(), "1.  D");

  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_FALSE(first->isChecked());
  testing::ExpectTickStyle(*first, false);
  EXPECT_EQ(Text(english, "lblUMCorrect"), "0 of 40 correct");
  EXPECT_EQ(Text(english, "lblTotalCorrect"), "0 of 75 correct");
  EXPECT_FALSE(sheet.GetMark(TestId::English, 1));
}

TEST_F(SectionWindowTest, UntickedQuestionsAreDrawnRedAndTickedOnesNot) {
  QWidget* english = Open("cmdCheckEnglish", "frmEnglish");
  QTest::mouseClick(Box(english, 2), Qt::LeftButton);
  // Counts strongly red pixels, with red above 200 and green and blue below 80, in the box's
  // rendered image. An unticked box must show more than 10 of them and a ticked one none.
  const auto red_pixels = [](QWidget* box) {
    const QImage image = box->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    }
    return count;
  };
  EXPECT_GT(red_pixels(Box(english, 1)), 10);
  EXPECT_EQ(red_pixels(Box(english, 2)), 0);
}

// The window works out its red once per palette: a tick or untick after the desktop has changed
// palette, to dark and back to light, must use the red of the palette now in use.
TEST_F(SectionWindowTest, TicksAfterAPaletteChangeTakeTheColoursOfTheNewPalette) {
  QWidget* english = Open("cmdCheckEnglish", "frmEnglish");
  QCheckBox* first = Box(english, 1);
  // Each pass ticks and then unticks, so the style is checked both ways under the palette in force
  // at the time.
  const auto tick_and_untick = [first](const char* palette) {
    SCOPED_TRACE(palette);
    QTest::mouseClick(first, Qt::LeftButton);
    testing::ExpectTickStyle(*first, true);
    QTest::mouseClick(first, Qt::LeftButton);
    testing::ExpectTickStyle(*first, false);
  };
  {
    // The dark palette applies only while `dark` lives. Leaving the block goes back to the light
    // one, so the second pass checks the colours after a round trip.
    const testing::ThemeChange dark(QApplication::font(), testing::DarkPalette());
    tick_and_untick("dark");
  }
  tick_and_untick("light again");
}

TEST_F(SectionWindowTest, KeyboardTicksWithSpaceEnterClosesWithoutLossAndEscDoesNothing) {
  // A QPointer turns null when the window is deleted, which is how the test sees Return close it.
  QPointer<QWidget> math = Open("cmdCheckMath", "frmMath");
  // Focus reaches the first box only once the window is active, so the test waits for that before
  // reading focusWidget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(math));
  EXPECT_EQ(QApplication::focusWidget(), Box(math, 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // question 1: AG
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // question 2: EA
  EXPECT_EQ(Text(math, "lblAGCorrect"), "1 of 18 correct");
  EXPECT_EQ(Text(math, "lblEACorrect"), "1 of 24 correct");
  EXPECT_EQ(Text(math, "lblTotalCorrect"), "2 of 60 correct");

  // Esc must neither close the window nor clear its ticks. Posted events are delivered before the
  // check so that a deferred close would already have happened.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  testing::DeliverPostedEvents();
  ASSERT_TRUE(math);
  EXPECT_TRUE(math->isVisible());

  // Return closes the window. Once it is gone, the marks and the counter total must still be in
  // the sheet.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EVENTUALLY(math.isNull());
  EXPECT_TRUE(sheet.GetMark(TestId::Math, 1));
  EXPECT_TRUE(sheet.GetMark(TestId::Math, 2));
  EXPECT_EQ(sheet.counters().TotalOf(TestId::Math), 2);
}

TEST_F(SectionWindowTest, TickingEveryScienceQuestionShowsFortyOfForty) {
  QWidget* science = Open("cmdCheckScience", "frmScience");
  for (int q = 1; q <= QuestionCount(TestId::Science); ++q) {
    QTest::mouseClick(Box(science, q), Qt::LeftButton);
  }
  EXPECT_EQ(Text(science, "lblTotalCorrect"), "40 of 40 correct");
}

// Two windows are open at once. Ten English ticks leave Mathematics at 0, and Mathematics'
// question 60, which is in GT, leaves English at 10.
TEST_F(SectionWindowTest, TicksInOneWindowLeaveAnotherWindowsCountsAlone) {
  QWidget* english = Open("cmdCheckEnglish", "frmEnglish");
  QWidget* math = Open("cmdCheckMath", "frmMath");
  for (int q = 1; q <= 10; ++q) QTest::mouseClick(Box(english, q), Qt::LeftButton);
  EXPECT_EQ(Text(english, "lblTotalCorrect"), "10 of 75 correct");
  EXPECT_EQ(Text(math, "lblTotalCorrect"), "0 of 60 correct");
  QTest::mouseClick(Box(math, 60), Qt::LeftButton);
  EXPECT_EQ(Text(math, "lblGTCorrect"), "1 of 18 correct");
  EXPECT_EQ(Text(english, "lblTotalCorrect"), "10 of 75 correct");
}

// The captions are written out as the design has them; the core decides how many questions
// an area really has.
TEST(SectionConfig, EveryCountCaptionGivesItsAreasQuestionCount) {
  // Checks each config's written caption against the core. A row with an area counts that area's
  // questions in QuestionAreas, and a row without one uses the whole test's count.
  for (const SectionConfig* config :
       {&kEnglishConfig, &kMathConfig, &kReadingConfig, &kScienceConfig}) {
    const auto areas = QuestionAreas(config->test);
    for (const SectionConfig::CountRow& row : config->count_rows) {
      const auto questions =
          row.area ? std::ranges::count(areas, row.area) : QuestionCount(config->test);
      EXPECT_EQ(row.literal, " of " + std::to_string(questions) + " correct")
          << config->name << " " << row.count_name;
    }
  }
}

// Each window's type must be exactly Dialog, with a close box and no minimise or maximise box.
// Equal minimum and maximum sizes keep it from being resized, and it must have no parent widget.
TEST_F(SectionWindowTest, IsAFixedDialogWithOnlyACloseBoxAndNoOwner) {
  for (const SectionCase& s : kSections) {
    QWidget* window = Open(s.button, s.window);
    ASSERT_NE(window, nullptr);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << s.window;
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << s.window;
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << s.window;
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << s.window;
    EXPECT_EQ(window->parentWidget(), nullptr) << s.window;
  }
}

}  // namespace
}  // namespace vantor
