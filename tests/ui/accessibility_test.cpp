/*
 * Checks what assistive technology reads from the program's windows through Qt's accessibility
 * interfaces: the roles and names of the main window, decorative lines, question boxes, count
 * labels, result rows and progress bars. Each test runs on the ProgramTest fixture, using its
 * main_window, sheet, Click and InModalWindow. The helpers below read a widget's
 * QAccessibleInterface and send keys to whichever control has the focus. The last test works a
 * section and the program's end from the keyboard alone, so it depends on the focus following each
 * window as it opens and closes.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::VisibleWindow;

class AccessibilityTest : public testing::ProgramTest {
 protected:
  // Qt's interface for the widget, from which role, name, state and value are read; callers
  // dereference the result at once, so every widget they pass must have one.
  static QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  static QString Name(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Name);
  }
  // A key from the keyboard, to whichever control has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

TEST_F(AccessibilityTest, TheMainWindowIsAWindowAndLinesAreDecoration) {
  EXPECT_EQ(Accessible(main_window.get())->role(), QAccessible::Window);
  EXPECT_EQ(Name(main_window.get()), "Vantor");
  Click("cmdCheckEnglish");
  QWidget* english = VisibleWindow("frmEnglish");
  ASSERT_NE(english, nullptr);
  // Inside the "Number Correct" frame too, where Qt would lend a line the frame's title.
  for (const char* line : {"Line1", "Line3", "Line4"}) {
    QAccessibleInterface* decoration = Accessible(Child<QWidget>(english, line));
    EXPECT_EQ(decoration->role(), QAccessible::Separator) << line;
    EXPECT_EQ(decoration->text(QAccessible::Name), "") << line;
  }
}

TEST_F(AccessibilityTest, QuestionsAndCountsReadAsSentences) {
  Click("cmdCheckEnglish");
  QWidget* english = VisibleWindow("frmEnglish");
  ASSERT_NE(english, nullptr);
  auto* twelve = Child<QCheckBox>(english, "chkQuestion_11");
  EXPECT_EQ(Accessible(twelve)->role(), QAccessible::CheckBox);
  // chkQuestion_11 is the twelfth box: box names count from 0 while questions count from 1.
  EXPECT_EQ(Name(twelve), "Question 12, key J");
  EXPECT_EQ(twelve->text(), "12.  J");  // what the eye sees stays as designed
  EXPECT_EQ(Name(Child<QLabel>(english, "lblUMCorrect")), "Usage/Mechanics: 0 of 40 correct");

  QTest::mouseClick(twelve, Qt::LeftButton);
  EXPECT_TRUE(Accessible(twelve)->state().checked);
  // Box 0 is question 1; with question 12 also ticked, the expected counts put one tick in each
  // subscore, and 1 of 40 plus 1 of 35 make the total's 2 of 75.
  QTest::mouseClick(Child<QCheckBox>(english, "chkQuestion_0"), Qt::LeftButton);
  EXPECT_EQ(Name(Child<QLabel>(english, "lblUMCorrect")), "Usage/Mechanics: 1 of 40 correct");
  EXPECT_EQ(Name(Child<QLabel>(english, "lblRHCorrect")), "Rhetorical Skills: 1 of 35 correct");
  EXPECT_EQ(Name(Child<QLabel>(english, "lblTotalCorrect")), "Total: 2 of 75 correct");
  // The visible label leaves out the category, which only the accessible name carries.
  EXPECT_EQ(Child<QLabel>(english, "lblTotalCorrect")->text(), "2 of 75 correct");
}

TEST_F(AccessibilityTest, ResultRowsReadAsSentencesAndBarsCarryTheirPercent) {
  // Two English questions are marked and recounted before the results open, so the window is built
  // from the new counts.
  sheet.SetMark(TestId::English, 1, true);
  sheet.SetMark(TestId::English, 2, true);
  sheet.Recount(TestId::English);
  // Show Results opens a modal window; the second step runs inside it and closes it, so the click
  // can return.
  InModalWindow([this] { Click("cmdShowResults"); }, [](QWidget* results) {
    EXPECT_EQ(Name(Child<QWidget>(results, "Label2")),
              "English: scale score 2, 1 percent at or below; 2 more correct answers give 3");
    EXPECT_EQ(Name(Child<QWidget>(results, "Label13")),
              "Composite: scale score 2, 1 percent at or below; 2 more correct answers in "
              "Mathematics, Reading or Science Reasoning: a Composite of 3");
    // The bar's name is the category alone, and its accessible value is its percent, out of a
    // maximum of 100.
    QAccessibleInterface* bar = Accessible(Child<QWidget>(results, "pctPBar_6"));
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_EQ(bar->text(QAccessible::Name), "Plane Geometry/Trigonometry");
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 1);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 100);
    results->close();
  });
}

TEST_F(AccessibilityTest, ASectionCanBeTickedAndTheProgramEndedFromTheKeyboardAlone) {
  // Alt+E is the English button's access key; the window opens a moment later, hence the wait.
  Press(Qt::Key_E, Qt::AltModifier);
  EXPECT_EVENTUALLY(VisibleWindow("frmEnglish") != nullptr);
  QPointer<QWidget> english = VisibleWindow("frmEnglish");
  // Keys go to the focus widget, so the section must be active before Space can tick its first
  // box.
  ASSERT_TRUE(QTest::qWaitForWindowActive(english));
  // Space ticks the focused box, Tab moves on and Space ticks the next: two ticks give 2 of 75.
  Press(Qt::Key_Space);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  EXPECT_EQ(Child<QLabel>(english, "lblTotalCorrect")->text(), "2 of 75 correct");
  // Return ends the section; the QPointer turns null only once the window is deleted, not when it
  // is merely hidden.
  Press(Qt::Key_Return);
  EXPECT_EVENTUALLY(english.isNull());

  // The results' own keys (Enter prints, Esc closes) are pressed in ResultsWindowTest, and
  // with a real keyboard in the AT-SPI check.
  main_window->activateWindow();
  // The main window must be active again so that Alt+X reaches it; RunUntilTheProgramEnds gives
  // the exit code, expected to be 0.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
  EXPECT_EQ(testing::RunUntilTheProgramEnds([] { Press(Qt::Key_X, Qt::AltModifier); }), 0);
}

}  // namespace
}  // namespace vantor
