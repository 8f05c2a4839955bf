#include <gtest/gtest-spi.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <string>

#include "platform/icon.h"
#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::ProgramTest;
using testing::RunUntilTheProgramEnds;
using testing::VisibleWindow;

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, StartsAloneWithTheFocusOnCheckEnglish) {
  EXPECT_EQ(main_window->windowTitle(), "Vantor");
  EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(main_window.get(), "cmdCheckEnglish"));
  for (const char* name : {"frmEnglish", "frmMath", "frmReading", "frmScience", "frmResults"}) {
    EXPECT_EQ(VisibleWindow(name), nullptr) << name;
  }
}

// A test that looks for a control that is not there must fail naming it, not crash the suite.
TEST_F(MainWindowTest, LookingUpAMissingControlThrowsWithItsName) {
  try {
    Child<QPushButton>(main_window.get(), "cmdNoSuchButton");
    ADD_FAILURE() << "no exception";
  } catch (const testing::MissingControl& error) {
    EXPECT_NE(std::string(error.what()).find("cmdNoSuchButton"), std::string::npos) << error.what();
  }
  // Found by name but of another type counts as missing too.
  EXPECT_THROW(Child<QCheckBox>(main_window.get(), "cmdExit"), testing::MissingControl);
  EXPECT_THROW(Child<QWidget>(nullptr, "cmdExit"), testing::MissingControl);
}

// A step queued for a modal window that never opens must fail its test, and must not wait to
// run in the next modal window, which belongs to another step or another test.
TEST_F(MainWindowTest, AStepForAModalWindowThatNeverOpensFailsAndRunsNowhereElse) {
  bool stray_step_ran = false;
  ::testing::TestPartResultArray failures;
  {
    const ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // A section window is modeless: the click returns with it open.
    InModalWindow([this] { Click("cmdCheckEnglish"); },
                  [&](QWidget*) { stray_step_ran = true; });
  }
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("no modal window opened"), std::string::npos) << message;

  WithResults([](QWidget*) {});
  EXPECT_FALSE(stray_step_ran);
}

TEST(ProgramIcon, ComesInEverySizeATitleBarOrTaskBarAsksFor) {
  const QIcon icon = platform::ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 24, 32, 48, 64}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(icon.pixmap(size).toImage().allGray()) << size;  // decoded, in colour
  }
}

TEST_F(MainWindowTest, TabMovesDownTheColumnOfButtons) {
  for (const char* name : {"cmdCheckMath", "cmdCheckReading", "cmdCheckScience",
                           "cmdShowResults", "cmdExit", "cmdCheckEnglish"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
  }
}

TEST_F(MainWindowTest, SectionButtonsOpenTheirWindowsModelessByClickAndAccessKey) {
  struct Case { const char* button; Qt::Key key; const char* window; const char* caption; };
  constexpr Case kCases[] = {
      {"cmdCheckEnglish", Qt::Key_E, "frmEnglish", "Check English"},
      {"cmdCheckMath", Qt::Key_M, "frmMath", "Check Math"},
      {"cmdCheckReading", Qt::Key_R, "frmReading", "Check Reading"},
      {"cmdCheckScience", Qt::Key_S, "frmScience", "Check Science"},
  };
  for (const Case& c : kCases) {
    // The click returns at once: a modal window would still be running here.
    Click(c.button);
    QWidget* window = VisibleWindow(c.window);
    ASSERT_NE(window, nullptr) << c.window;
    EXPECT_EQ(window->windowTitle(), c.caption);
    EXPECT_FALSE(window->isModal()) << c.window;
    EXPECT_EQ(window->parentWidget(), nullptr) << c.window;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->close();
    ASSERT_EQ(VisibleWindow(c.window), nullptr);
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));

    // An access key presses its button the way a click does, a moment later.
    QTest::keyClick(main_window.get(), c.key, Qt::AltModifier);
    EXPECT_EVENTUALLY(VisibleWindow(c.window) != nullptr) << c.window;
  }
  // All four stay open together.
  for (const Case& c : kCases) EXPECT_NE(VisibleWindow(c.window), nullptr) << c.window;
}

TEST_F(MainWindowTest, ASecondClickBringsTheOpenWindowToTheFrontWithItsTicks) {
  Click("cmdCheckEnglish");
  QPointer<QWidget> english = VisibleWindow("frmEnglish");
  ASSERT_TRUE(english);
  QTest::mouseClick(Child<QCheckBox>(english, "chkQuestion_0"), Qt::LeftButton);
  Click("cmdCheckMath");
  ASSERT_TRUE(QTest::qWaitForWindowActive(VisibleWindow("frmMath")));

  Click("cmdCheckEnglish");
  EXPECT_TRUE(QTest::qWaitForWindowActive(english));
  int english_windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    english_windows += window->objectName() == "frmEnglish";
  }
  EXPECT_EQ(english_windows, 1);
  EXPECT_TRUE(Child<QCheckBox>(english, "chkQuestion_0")->isChecked());
  EXPECT_EQ(Child<QLabel>(english, "lblTotalCorrect")->text(), "1 of 75 correct");
}

TEST_F(MainWindowTest, ClosingAndReopeningASectionRestoresItsTicksStylesAndCounts) {
  Click("cmdCheckEnglish");
  QPointer<QWidget> first = VisibleWindow("frmEnglish");
  ASSERT_TRUE(first);
  for (const char* box : {"chkQuestion_0", "chkQuestion_2", "chkQuestion_74"}) {
    QTest::mouseClick(Child<QCheckBox>(first, box), Qt::LeftButton);
  }
  QTest::mouseClick(Child<QPushButton>(first, "cmdDone"), Qt::LeftButton);
  EXPECT_EVENTUALLY(first.isNull());  // unloaded, not just hidden

  Click("cmdCheckEnglish");
  QWidget* second = VisibleWindow("frmEnglish");
  ASSERT_NE(second, nullptr);
  for (int i = 0; i < QuestionCount(TestId::English); ++i) {
    const auto* box = Child<QCheckBox>(second, QString("chkQuestion_%1").arg(i));
    const bool ticked = i == 0 || i == 2 || i == 74;
    EXPECT_EQ(box->isChecked(), ticked) << "box " << i;
    testing::ExpectTickStyle(*box, ticked);
  }
  EXPECT_EQ(Child<QLabel>(second, "lblUMCorrect")->text(), "1 of 40 correct");
  EXPECT_EQ(Child<QLabel>(second, "lblRHCorrect")->text(), "2 of 35 correct");
  EXPECT_EQ(Child<QLabel>(second, "lblTotalCorrect")->text(), "3 of 75 correct");
}

TEST_F(MainWindowTest, ExitAltXEscAndTheCloseBoxEndTheProgramWithSectionsOpen) {
  struct Case { const char* how; std::function<void(QWidget*)> act; };
  const Case kCases[] = {
      {"click Exit", [](QWidget* w) { QTest::mouseClick(Child<QWidget>(w, "cmdExit"), Qt::LeftButton); }},
      {"Alt+X", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X, Qt::AltModifier); }},
      {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"close box", [](QWidget* w) { w->close(); }},
  };
  for (const Case& c : kCases) {
    // A fresh program for each way of ending it.
    main_window = std::make_unique<MainWindow>(sheet, printing);
    main_window->show();
    Click("cmdCheckEnglish");
    Click("cmdCheckScience");
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));

    EXPECT_EQ(RunUntilTheProgramEnds([&] { c.act(main_window.get()); }), 0) << c.how;
    EXPECT_EQ(VisibleWindow("frmEnglish"), nullptr) << c.how;
    EXPECT_EQ(VisibleWindow("frmScience"), nullptr) << c.how;
    EXPECT_EQ(VisibleWindow("frmMain"), nullptr) << c.how;
  }
}

TEST_F(MainWindowTest, ClosingASectionWindowLeavesTheProgramRunning) {
  Click("cmdCheckReading");
  QWidget* reading = VisibleWindow("frmReading");
  ASSERT_NE(reading, nullptr);
  // An end of the program that the close caused, at once or posted, comes before this one,
  // posted after it.
  constexpr int kStillRunning = 7;
  EXPECT_EQ(RunUntilTheProgramEnds([reading] {
              reading->close();
              QMetaObject::invokeMethod(
                  qApp, [] { QApplication::exit(kStillRunning); }, Qt::QueuedConnection);
            }),
            kStillRunning);
  EXPECT_TRUE(main_window->isVisible());
}

}  // namespace
}  // namespace vantor
