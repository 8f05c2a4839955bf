/*
 * Checks the program's windows on the screen size and scale each run sets. FitWithin picks the
 * size of a window whose design does not fit the room, leaving space for the scroll bars it needs.
 * SmallScreenTest walks from the main window through each question window to the results. It
 * checks that each frame lies inside the screen's available area and keeps its designed size where
 * that fits. It also checks that a click sent through the window system, after scrolling, reaches
 * each button. Windows that had to shrink go into scrolled_, which is compared with a list the run
 * may name.
 */
#include <QCheckBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "core/test_id.h"
#include "platform/client_area.h"
#include "platform/twips.h"
#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::VisibleWindow;

struct FitCase {
  const char* proves;
  QSize designed;
  QSize room;
  QSize fitted;
};

TEST(FitWithinTest, KeepsTheDesignedSizeWhereItFitsAndMakesRoomForTheScrollBarsItNeeds) {
  // Bar thickness is 16 here. Too tall: 200x700 in 800x600 clamps to height 600, and the vertical
  // bar adds 16, giving 216x600. Too wide then too tall: 300x590 in 200x600 clamps to width 200,
  // and the horizontal bar makes 590 + 16 = 606, so the height clamps to 600.
  const FitCase cases[] = {
      {"fits", {200, 300}, {800, 600}, {200, 300}},
      {"fits exactly", {800, 600}, {800, 600}, {800, 600}},
      {"too tall: a vertical bar beside it", {200, 700}, {800, 600}, {216, 600}},
      {"too wide: a horizontal bar below it", {900, 300}, {800, 600}, {800, 316}},
      {"too tall, and then too wide for its bar", {790, 700}, {800, 600}, {800, 600}},
      {"too wide, and then too tall for its bar", {300, 590}, {200, 600}, {200, 600}},
      {"too large both ways", {900, 700}, {800, 600}, {800, 600}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(platform::FitWithin(c.designed, c.room, 16), c.fitted) << c.proves;
  }
}

// Run at several screen sizes and scales (see tests/CMakeLists.txt): each window keeps its
// designed size where it fits, lies inside the screen's available area where it does not, and
// a user's click reaches every button.
class SmallScreenTest : public testing::ProgramTest {
 protected:
  // Checks `window` against the screen; notes it in `scrolled_` where it had to shrink.
  void ExpectOnScreen(QWidget* window, const QSize& designed) {
    const std::string name = window->objectName().toStdString();
    const QRect available = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    EXPECT_TRUE(available.contains(outer))
        << name << " at " << Text(outer) << " is outside " << Text(available);
    // The room is the available area less this window's frame margins, so the designed size is
    // compared with client space. A design that fits must keep its size exactly; otherwise the
    // window is recorded, and only the on-screen check applies.
    const QSize room = available.marginsRemoved(FrameOf(window)).size();
    if (designed.width() <= room.width() && designed.height() <= room.height()) {
      EXPECT_EQ(window->size(), designed) << name << " fits, so keeps its designed size";
    } else {
      scrolled_.insert(name);
    }
  }

  // Clicks `control` as a user would: scrolled into view, at a point of the window that shows
  // it, through the window system, so that whatever covers that point takes the click.
  static void ClickOnScreen(QWidget* control) {
    QWidget* window = control->window();
    // Every window clicked here must hold a QScrollArea. A failed ASSERT returns from this helper
    // without clicking.
    auto* scroll = window->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(control);
    const QPoint centre = control->rect().center();
    const QWidget* viewport = scroll->viewport();
    EXPECT_TRUE(viewport->rect().contains(control->mapTo(viewport, centre)))
        << control->objectName().toStdString() << " is not in view";
    EXPECT_TRUE(window->screen()->availableGeometry().contains(control->mapToGlobal(centre)))
        << control->objectName().toStdString() << " is off the screen";
    // The click goes to the window handle at the control's centre, so any widget or modal window
    // covering that point takes it instead.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, centre));
  }

  static QMargins FrameOf(const QWidget* window) {
    const QRect inner = window->geometry();
    // QRect's right() and bottom() are inclusive on both rectangles, so the differences are the
    // frame's widths. For example, an inner 10,30 100x50 inside an outer 5,5 110x80 gives margins
    // 5, 25, 5, 5.
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }

  static std::string Text(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
        .toStdString();
  }

  // Object names of the windows whose designed size did not fit their room.
  std::set<std::string> scrolled_;
};

struct SectionCase {
  const char* button;
  const char* window;
  TestId test;
  // Designed sizes, in the units platform::ToPixels takes.
  double width, height;
};
constexpr SectionCase kSections[] = {
    {"cmdCheckEnglish", "frmEnglish", TestId::English, 3084, 7980},
    {"cmdCheckMath", "frmMath", TestId::Math, 3084, 9480},
    {"cmdCheckReading", "frmReading", TestId::Reading, 3084, 5400},
    {"cmdCheckScience", "frmScience", TestId::Science, 3084, 4788},
};

TEST_F(SmallScreenTest, EveryWindowFitsTheScreenAndEveryButtonTakesAClick) {
  // The fake print service declines its dialog, so Print counts a dialog and the walk carries on.
  printing.accept = false;
  ExpectOnScreen(main_window.get(), platform::ToPixels(1848, 3852));

  for (const SectionCase& s : kSections) {
    ClickOnScreen(Child(main_window.get(), s.button));
    QPointer<QWidget> window = VisibleWindow(s.window);
    ASSERT_TRUE(window) << s.window << " did not open";
    ExpectOnScreen(window, platform::ToPixels(s.width, s.height));
    // The last question, in the grid's bottom-right corner, ticks as well.
    const int last = QuestionCount(s.test);
    // The last question's box sits at the grid's far corner, the one most likely to need
    // scrolling.
    ClickOnScreen(Child(window, QString("chkQuestion_%1").arg(last - 1)));
    EXPECT_TRUE(sheet.GetMark(s.test, last)) << s.window;
    // Done closes the window. The QPointer shows when it has been deleted.
    ClickOnScreen(Child(window, "cmdDone"));
    EXPECT_EVENTUALLY(window.isNull()) << s.window;
  }

  // The first callable opens the results with an on-screen click, and the second runs while the
  // results window is modal.
  InModalWindow([this] { ClickOnScreen(Child(main_window.get(), "cmdShowResults")); },
                [this](QWidget* results) {
                  ExpectOnScreen(results, platform::ToPixels(5796, 4260));
                  ClickOnScreen(Child(results, "cmdPrint"));
                  EXPECT_EQ(printing.dialogs_shown, 1) << "Print took no click";
                  ClickOnScreen(Child(results, "cmdClose"));
                });
  EXPECT_EQ(VisibleWindow("frmResults"), nullptr) << "Close took no click";

  // Which windows had to scroll on this screen, where the run names them.
  if (qEnvironmentVariableIsSet("VANTOR_SCROLLED_WINDOWS")) {
    // The list is comma-separated with empty entries skipped. It must match scrolled_ exactly, so
    // a window that scrolled unexpectedly fails as surely as one that did not scroll.
    const QStringList expected =
        qEnvironmentVariable("VANTOR_SCROLLED_WINDOWS").split(',', Qt::SkipEmptyParts);
    std::set<std::string> names;
    for (const QString& name : expected) names.insert(name.toStdString());
    EXPECT_EQ(scrolled_, names);
  }

  QWidget* exit = Child(main_window.get(), "cmdExit");
  // Exit is clicked on screen as well, and the program must then end with status 0.
  EXPECT_EQ(testing::RunUntilTheProgramEnds([exit] { ClickOnScreen(exit); }), 0);
}

TEST_F(SmallScreenTest, ResultsKeepTheirDesignedPlaceWhereTheScreenHasRoomForIt) {
  InModalWindow([this] { Click("cmdShowResults"); }, [](QWidget* results) {
    const QRect available = results->screen()->availableGeometry();
    const QPoint designed = results->screen()->geometry().topLeft() +
                            QPoint(platform::ToPixels(2760), platform::ToPixels(3756));
    const QRect outer = results->frameGeometry();
    // The designed place is an offset from the screen's top-left. If the window, frame included,
    // fits there inside the available area, it must sit exactly there.
    if (available.contains(QRect(designed, results->size()).marginsAdded(FrameOf(results)))) {
      EXPECT_EQ(results->geometry().topLeft(), designed);
    } else {
      // Moved up and left only as far as the screen's edges require.
      EXPECT_TRUE(outer.right() == available.right() || outer.bottom() == available.bottom())
          << Text(outer) << " inside " << Text(available);
    }
    // Closes the results so the modal window ends and InModalWindow can return.
    results->close();
  });
}

}  // namespace
}  // namespace vantor
