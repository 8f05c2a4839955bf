// A long run of random user actions, checked after each one against the ticks the test itself
// has made. Each run draws a new seed and names it when it fails; VANTOR_RANDOM_SEED=N replays
// run N, and VANTOR_RANDOM_ACTIONS=N sets how many actions it takes.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <array>
#include <deque>
#include <functional>
#include <random>
#include <sstream>

#include "core/norms_tables.h"
#include "core/question_areas.h"
#include "core/score_report.h"
#include "tests/ui/window_testing.h"
#include "ui/section_config.h"

namespace vantor {
namespace {

using testing::Child;

struct Section {
  TestId test;
  const SectionConfig* config;
  const char* button;
  Qt::Key access_key;
};
constexpr std::size_t kSectionCount = 4;
const std::array<Section, kSectionCount> kSections = {{
    {TestId::English, &kEnglishConfig, "cmdCheckEnglish", Qt::Key_E},
    {TestId::Math, &kMathConfig, "cmdCheckMath", Qt::Key_M},
    {TestId::Reading, &kReadingConfig, "cmdCheckReading", Qt::Key_R},
    {TestId::Science, &kScienceConfig, "cmdCheckScience", Qt::Key_S},
}};

// Ways to press a button: the mouse, its access key, or the keyboard focus and Enter or Space.
enum class Press { Click, AccessKey, Enter, Space };

// What the user has ticked, and which section windows they have left open.
struct Model {
  Model() {
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      ticks[s].assign(static_cast<std::size_t>(QuestionCount(kSections[s].test)), false);
    }
  }
  bool Ticked(std::size_t section, int question) const {
    return ticks[section][static_cast<std::size_t>(question - 1)];
  }
  int Count(std::size_t section, std::optional<SubscoreArea> area) const {
    int count = 0;
    for (std::size_t i = 0; i < ticks[section].size(); ++i) {
      const int question = static_cast<int>(i) + 1;
      const bool counted = !area || ClassifyQuestion(kSections[section].test, question) == area;
      count += ticks[section][i] && counted;
    }
    return count;
  }
  std::array<std::vector<bool>, kSectionCount> ticks;
  std::array<bool, kSectionCount> open{};
};

std::uint32_t ChosenSeed() {
  bool given = false;
  const std::uint32_t seed = qEnvironmentVariable("VANTOR_RANDOM_SEED").toUInt(&given);
  return given ? seed : std::random_device{}();
}

int ChosenLength() {
  bool given = false;
  const int length = qEnvironmentVariable("VANTOR_RANDOM_ACTIONS").toInt(&given);
  return given && length > 0 ? length : 1000;
}

class RandomActionsTest : public testing::ProgramTest {
 protected:
  int Pick(int choices) { return std::uniform_int_distribution<int>(0, choices - 1)(random_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  // An access key clicks its button only a tenth of a second after the key, so it comes up
  // less often than the other ways, to keep the run short.
  Press PickPress(std::initializer_list<Press> others) {
    if (Chance(4)) return Press::AccessKey;
    return others.begin()[Pick(static_cast<int>(others.size()))];
  }

  void Log(const std::string& action) {
    recent_.push_back(std::to_string(++actions_) + ": " + action);
    if (recent_.size() > 12) recent_.pop_front();
  }
  std::string Recent() const {
    std::ostringstream text;
    for (const std::string& line : recent_) text << "\n  " << line;
    return text.str();
  }

  static QWidget* Window(std::size_t section) {
    return testing::VisibleWindow(kSections[section].config->name);
  }
  static QCheckBox* Box(QWidget* window, int question) {
    return Child<QCheckBox>(window, QString("chkQuestion_%1").arg(question - 1));
  }

  // Makes `window` the active one, as the user's click on its title bar would. Not
  // qWaitForWindowActive, which takes a modal window for active while its owner is.
  static void Activate(QWidget* window) {
    window->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::activeWindow() == window ||
                QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        << window->objectName().toStdString() << " did not become active";
  }

  // Presses `button` of `window` one of the user's ways.
  void PressButton(QWidget* window, QPushButton* button, Qt::Key access_key, Press press) {
    switch (press) {
      case Press::Click: QTest::mouseClick(button, Qt::LeftButton); break;
      case Press::AccessKey: {
        Activate(window);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), access_key, Qt::AltModifier);
        // An access key shows its button pressed and clicks it a moment later.
        EXPECT_TRUE(!clicked.isEmpty() || clicked.wait(1000))
            << "Alt+" << static_cast<char>(access_key) << " did not press "
            << button->objectName().toStdString();
        break;
      }
      case Press::Enter:
      case Press::Space:
        button->setFocus();
        QTest::keyClick(button, press == Press::Enter ? Qt::Key_Return : Qt::Key_Space);
        break;
    }
  }

  void OpenSection(std::size_t s) {
    const Press press = PickPress({Press::Click, Press::Enter, Press::Space});
    Log(std::string("open ") + kSections[s].config->name + " by " + Name(press));
    QPointer<QWidget> before = Window(s);
    PressButton(main_window.get(), Child<QPushButton>(main_window.get(), kSections[s].button),
                kSections[s].access_key, press);
    model_.open[s] = true;
    QWidget* window = Window(s);
    if (before) {
      EXPECT_EQ(window, before.data()) << "a second press must bring back the same window";
    } else if (window != nullptr) {
      // Restored from the score sheet, each box in the style of its tick.
      for (int q = 1; q <= QuestionCount(kSections[s].test); ++q) {
        testing::ExpectTickStyle(*Box(window, q), model_.Ticked(s, q));
      }
    }
  }

  void Toggle(std::size_t s) {
    QWidget* window = Window(s);
    const int question = 1 + Pick(QuestionCount(kSections[s].test));
    const bool by_mouse = Chance(50);
    Log(std::string(by_mouse ? "click " : "Space on ") + kSections[s].config->name + " question " +
        std::to_string(question));
    QCheckBox* box = Box(window, question);
    if (by_mouse) {
      QTest::mouseClick(box, Qt::LeftButton);
    } else {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
    }
    const std::size_t i = static_cast<std::size_t>(question - 1);
    model_.ticks[s][i] = !model_.ticks[s][i];
    testing::ExpectTickStyle(*box, model_.ticks[s][i]);
  }

  // Closes a section window one of the user's ways; Esc must leave it open.
  void CloseSection(std::size_t s) {
    QPointer<QWidget> window = Window(s);
    const char* name = kSections[s].config->name;
    switch (Pick(5)) {
      case 0:
        Log(std::string("Esc in ") + name);
        Activate(window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return;  // still open
      case 1:
        Log(std::string("close box of ") + name);
        window->windowHandle()->close();
        break;
      case 2:
        Log(std::string("Enter in ") + name);
        Activate(window);
        Box(window, 1 + Pick(QuestionCount(kSections[s].test)))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
      default: {
        const Press press = PickPress({Press::Click});
        Log(std::string("Done in ") + name + " by " + Name(press));
        PressButton(window, Child<QPushButton>(window, "cmdDone"), Qt::Key_D, press);
        break;
      }
    }
    model_.open[s] = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens the results and, while they are up, does a few things there and tries a few that the
  // modal window must block, then closes them.
  void ShowResults() {
    const Press press = PickPress({Press::Click, Press::Enter, Press::Space});
    Log(std::string("show results by ") + Name(press));
    InModalWindow(
        [&] {
          PressButton(main_window.get(), Child<QPushButton>(main_window.get(), "cmdShowResults"),
                      Qt::Key_W, press);
        },
        [this](QWidget* modal) {
          const QPointer<QWidget> results = modal;
          WhileResultsShow(results);
          // Whatever went wrong, the modal loop must end for the run to go on.
          if (results) results->close();
        });
    EXPECT_EQ(testing::VisibleWindow("frmResults"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void WhileResultsShow(const QPointer<QWidget>& results) {
    EXPECT_EQ(results->objectName(), "frmResults");
    Activate(results);
    ExpectReport(results);

    for (int steps = Pick(4); steps > 0 && !HasFailure(); --steps) {
      if (Chance(40)) {
        Print(results);
      } else {
        TryBehindTheResults();
      }
      ExpectModel();
    }

    switch (Pick(5)) {
      case 0: Log("Esc in the results"); QTest::keyClick(results, Qt::Key_Escape); break;
      case 1: Log("close box of the results"); results->windowHandle()->close(); break;
      case 2:
        Log("Enter in the results, on Close");
        Child<QWidget>(results, "cmdClose")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
      default: {
        const Press press = PickPress({Press::Click});
        Log(std::string("Close in the results by ") + Name(press));
        PressButton(results, Child<QPushButton>(results, "cmdClose"), Qt::Key_C, press);
        break;
      }
    }
    EXPECT_FALSE(results && results->isVisible()) << "the results stayed open";
  }

  // Prints, or cancels the printer dialog; a confirmed print writes its page.
  void Print(QWidget* results) {
    printing.accept = Chance(70);
    const int dialog = printing.dialogs_shown + 1;
    const Press press = PickPress({Press::Click, Press::Enter});
    Log(std::string(printing.accept ? "print" : "cancel a print") + " by " + Name(press));
    PressButton(results, Child<QPushButton>(results, "cmdPrint"), Qt::Key_P, press);
    EXPECT_EQ(printing.dialogs_shown, dialog) << "Print did not ask for a printer";
    EXPECT_TRUE(printing.warnings.empty());
    const QFile page(printing.PdfPath(dialog));
    EXPECT_EQ(page.exists() && page.size() > 0, printing.accept) << "page " << dialog;
    EXPECT_TRUE(results->isVisible());
  }

  // What the user may try behind the modal results, through the window system as their own
  // clicks and keys would go; none of it may change a thing.
  void TryBehindTheResults() {
    QWindow* main = main_window->windowHandle();
    switch (Pick(3)) {
      case 0: {
        const std::size_t s = static_cast<std::size_t>(Pick(kSectionCount));
        Log(std::string("click ") + kSections[s].button + " behind the results");
        const QWidget* button = Child<QWidget>(main_window.get(), kSections[s].button);
        QTest::mouseClick(main, Qt::LeftButton, {},
                          button->mapTo(main_window.get(), button->rect().center()));
        break;
      }
      case 1: {
        const std::size_t s = static_cast<std::size_t>(Pick(kSectionCount));
        Log(std::string("Alt+") + static_cast<char>(kSections[s].access_key) +
            " behind the results");
        QTest::keyClick(main, kSections[s].access_key, Qt::AltModifier);
        break;
      }
      default:
        for (std::size_t s = 0; s < kSectionCount; ++s) {
          QWidget* window = Window(s);
          if (window == nullptr) continue;
          Log(std::string("tick in ") + kSections[s].config->name + " behind the results");
          const QWidget* box = Box(window, 1);
          QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                            box->mapTo(window, box->rect().center()));
          break;
        }
        break;
    }
    QCoreApplication::processEvents();
  }

  // The results as the core computes them from the model's ticks.
  void ExpectReport(QWidget* results) {
    ScoreSheet expected;
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      MarkQuestions(expected, kSections[s].test, [&](int q) { return model_.Ticked(s, q); });
    }
    ScoreReport report = BuildScoreReport(expected);
    ComputePercents(report);
    for (ReportRow row : kReportRows) {
      const std::size_t i = Index(row);
      EXPECT_EQ(Child<QLabel>(results, QString("lblSS_%1").arg(i))->text().toStdString(),
                std::to_string(ScoreOf(report, row)))
          << "row " << i;
      EXPECT_EQ(Child<QLabel>(results, QString("lblPAB_%1").arg(i))->text().toStdString(),
                std::to_string(PercentOf(report, row)) + "%")
          << "row " << i;
    }
  }

  // Every window against the model: one window per open section, its boxes and counts as
  // ticked, the score sheet's marks the same, and nothing modal left behind.
  void ExpectModel() {
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      const Section& section = kSections[s];
      const char* name = section.config->name;
      int windows = 0;
      for (const QWidget* window : QApplication::topLevelWidgets()) {
        windows += window->isVisible() && window->objectName() == name;
      }
      EXPECT_EQ(windows, model_.open[s] ? 1 : 0) << name;
      const std::string ticked = Listed(section.test, [&](int q) { return model_.Ticked(s, q); });
      EXPECT_EQ(Listed(section.test, [&](int q) { return sheet.GetMark(section.test, q); }), ticked)
          << "marks of " << name;
      QWidget* window = Window(s);
      if (window == nullptr) continue;
      EXPECT_EQ(Listed(section.test, [&](int q) { return Box(window, q)->isChecked(); }), ticked)
          << "boxes of " << name;
      for (const SectionConfig::CountRow& row : section.config->count_rows) {
        EXPECT_EQ(Child<QLabel>(window, row.count_name)->text().toStdString(),
                  std::to_string(model_.Count(s, row.area)) + row.literal)
            << name;
      }
    }
  }

  // The questions ticked, as a list of their numbers.
  static std::string Listed(TestId test, const std::function<bool(int)>& ticked) {
    std::string list;
    for (int q = 1; q <= QuestionCount(test); ++q) {
      if (ticked(q)) list += std::to_string(q) + " ";
    }
    return list;
  }

  void Act() {
    std::vector<std::size_t> open;
    for (std::size_t s = 0; s < kSectionCount; ++s) {
      if (model_.open[s]) open.push_back(s);
    }
    const int roll = Pick(100);
    if (!open.empty() && roll < 55) {
      Toggle(open[static_cast<std::size_t>(Pick(static_cast<int>(open.size())))]);
    } else if (!open.empty() && roll < 70) {
      CloseSection(open[static_cast<std::size_t>(Pick(static_cast<int>(open.size())))]);
    } else if (roll < 94) {
      OpenSection(static_cast<std::size_t>(Pick(kSectionCount)));
    } else {
      ShowResults();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ExpectModel();
  }

  // Ends the program one of the user's ways, with windows still open.
  void EndProgram() {
    QPushButton* exit = Child<QPushButton>(main_window.get(), "cmdExit");
    const int way = Pick(4);
    Log(std::array{"Exit", "Alt+X", "Esc in the main window", "close box of the main window"}
            [static_cast<std::size_t>(way)]);
    if (way > 0) Activate(main_window.get());
    const int status = testing::RunUntilTheProgramEnds([&] {
      switch (way) {
        case 0: QTest::mouseClick(exit, Qt::LeftButton); break;
        case 1: QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier); break;
        case 2: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        default: main_window->windowHandle()->close(); break;
      }
    });
    EXPECT_EQ(status, 0);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString() << " stayed";
    }
  }

  static std::string Name(Press press) {
    switch (press) {
      case Press::Click: return "click";
      case Press::AccessKey: return "access key";
      case Press::Enter: return "Enter";
      case Press::Space: return "Space";
    }
    return {};
  }

  std::mt19937 random_;
  Model model_;
  int actions_ = 0;
  std::deque<std::string> recent_;
};

TEST_F(RandomActionsTest, EveryWindowAgreesWithTheTicksMadeAfterEachAction) {
  const std::uint32_t seed = ChosenSeed();
  random_.seed(seed);
  const int length = ChosenLength();
  SCOPED_TRACE("replay with VANTOR_RANDOM_SEED=" + std::to_string(seed));
  try {
    for (int i = 0; i < length && !HasFailure(); ++i) Act();
    if (!HasFailure()) EndProgram();
  } catch (const std::exception& missing) {
    ADD_FAILURE() << missing.what();  // here, where the run's seed is still in the trace
  }
  if (HasFailure()) ADD_FAILURE() << "the last actions were:" << Recent();
}

}  // namespace
}  // namespace vantor
