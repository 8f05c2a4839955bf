#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include "core/next_score.h"
#include "platform/twips.h"
#include "tests/core/sheet_fixture.h"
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
    // Read in the flow of the table, the name carries the cost as well.
    EXPECT_EQ(Captions(results)[0]->accessibleName(),
              "English: scale score 36, 99 percent at or below; no higher score");
    EXPECT_EQ(Captions(results)[3]->accessibleName(),
              "Mathematics: scale score 2, 1 percent at or below; 1 more correct answer gives 4");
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

}  // namespace
}  // namespace vantor
