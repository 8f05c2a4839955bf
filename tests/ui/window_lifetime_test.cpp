// A long session opens and closes the same windows again and again: each one must leave nothing
// of its own behind, no widget, no object and no interface a screen reader was given.
#include <QAccessible>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

#include "tests/ui/window_testing.h"

namespace vantor {
namespace {

using testing::Child;
using testing::VisibleWindow;

// How many Qt objects of each class are alive: every widget, and every other object that the
// application or a window owns.
using Census = std::map<std::string, int>;

Census TakeCensus() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Census census;
  const auto count = [&census](const QObject* object) {
    ++census[object->metaObject()->className()];
  };
  for (const QWidget* widget : QApplication::allWidgets()) count(widget);
  for (const QObject* object : qApp->findChildren<QObject*>()) count(object);
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    for (const QObject* object : window->findChildren<QObject*>()) {
      if (!object->isWidgetType()) count(object);
    }
  }
  return census;
}

// The ids of the accessible interfaces of a window and all its controls, asked for as a screen
// reader asks for them.
std::vector<QAccessible::Id> AccessibleIds(QWidget* window) {
  std::vector<QAccessible::Id> ids;
  QList<QObject*> objects = window->findChildren<QObject*>();
  objects.prepend(window);
  for (QObject* object : objects) {
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object)) {
      ids.push_back(QAccessible::uniqueId(accessible));
    }
  }
  return ids;
}

class WindowLifetimeTest : public testing::ProgramTest {
 protected:
  // Opens every window from the main window and closes it as a user does: the sections with
  // Done, the results with Close. Returns the accessible ids the windows had.
  std::vector<QAccessible::Id> OpenAndCloseEveryWindow() {
    std::vector<QAccessible::Id> ids;
    struct Section { const char* button; const char* window; };
    constexpr Section kSections[] = {{"cmdCheckEnglish", "frmEnglish"}, {"cmdCheckMath", "frmMath"},
                                     {"cmdCheckReading", "frmReading"},
                                     {"cmdCheckScience", "frmScience"}};
    for (const Section& section : kSections) {
      Click(section.button);
      QPointer<QWidget> window = VisibleWindow(section.window);
      if (window == nullptr) {
        ADD_FAILURE() << section.window << " did not open";
        continue;
      }
      const std::vector<QAccessible::Id> own = AccessibleIds(window);
      ids.insert(ids.end(), own.begin(), own.end());
      QTest::mouseClick(Child<QPushButton>(window, "cmdDone"), Qt::LeftButton);
      EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); })) << section.window;
    }
    InModalWindow([this] { Click("cmdShowResults"); },
                  [&ids](QWidget* results) {
                    const std::vector<QAccessible::Id> own = AccessibleIds(results);
                    ids.insert(ids.end(), own.begin(), own.end());
                    QTest::mouseClick(Child<QPushButton>(results, "cmdClose"), Qt::LeftButton);
                  });
    EXPECT_EQ(VisibleWindow("frmResults"), nullptr);
    return ids;
  }
};

TEST_F(WindowLifetimeTest, OpeningAndClosingEveryWindowLeavesNothingBehind) {
  // The first round loads what Qt keeps for the whole run: styles, fonts, the accessibility
  // cache itself.
  OpenAndCloseEveryWindow();
  const Census before = TakeCensus();
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<QAccessible::Id> ids = OpenAndCloseEveryWindow();
    ASSERT_FALSE(ids.empty()) << "the windows had no accessible interfaces";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QAccessible::Id id : ids) {
      ASSERT_EQ(QAccessible::accessibleInterface(id), nullptr)
          << "round " << round << ": interface " << id << " outlived its window";
    }
  }
  EXPECT_EQ(TakeCensus(), before);
}

}  // namespace
}  // namespace vantor
