#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/score_sheet.h"
#include "tests/core/sheet_fixture.h"
#include "tests/ui/window_testing.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"

namespace vantor {
namespace {

bool ShowsText(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

std::string Describe(const QWidget* widget) {
  return widget->window()->objectName().toStdString() + "/" + widget->objectName().toStdString();
}

// Where a button's caption goes once its indicator or bevel is drawn.
QRect CaptionArea(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const bool check_box = qobject_cast<const QCheckBox*>(&button) != nullptr;
  return button.style()->subElementRect(
      check_box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
}

// The band a control's text occupies: boxes may overlap, as the question grid's do by design,
// so long as their lines of text do not.
QRect TextBand(const QWidget& widget) {
  const int inset = std::max(0, (widget.height() - widget.fontMetrics().height()) / 2);
  return widget.geometry().adjusted(0, inset, 0, -inset);
}

// Every caption fits its box, and no text runs into another control.
void ExpectLegible(const QWidget* window) {
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!ShowsText(widget)) continue;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      const QString caption = QString(button->text()).remove('&');
      const QRect area = CaptionArea(*button);
      EXPECT_LE(button->fontMetrics().horizontalAdvance(caption), area.width()) << Describe(button);
      EXPECT_LE(button->fontMetrics().height(), area.height()) << Describe(button);
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_LE(label->sizeHint().width(), label->width()) << Describe(label);
      EXPECT_LE(label->sizeHint().height(), label->height()) << Describe(label);
    }
    // Inside its parent, and clear of its neighbours, lines included.
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << Describe(widget);
    const auto neighbours = widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* other : neighbours) {
      if (other == widget) continue;
      const QRect other_band = ShowsText(other) ? TextBand(*other) : other->geometry();
      EXPECT_FALSE(TextBand(*widget).intersects(other_band))
          << Describe(widget) << " runs into " << Describe(other);
    }
  }
}

class LegibilityTest : public testing::ProgramTest {};

TEST_F(LegibilityTest, MainWindow) { ExpectLegible(main_window.get()); }

TEST_F(LegibilityTest, SectionWindowsTickedAndUnticked) {
  // Unticked captions are bold, the widest; the counts are widest with two digits.
  for (const SectionConfig* config : {&kEnglishConfig, &kMathConfig, &kReadingConfig, &kScienceConfig}) {
    for (ScoreSheet source : {ScoreSheet{}, testing::SheetWithEveryQuestionTicked()}) {
      std::unique_ptr<SectionWindow> window(SectionWindow::Load(*config, source));
      ExpectLegible(window.get());
    }
  }
}

TEST_F(LegibilityTest, ResultsWindowWithItsWidestNumbers) {
  sheet = testing::SheetWithEveryQuestionTicked();
  std::unique_ptr<ResultsWindow> results(ResultsWindow::Load(sheet, printing));
  results->show();
  ExpectLegible(results.get());
}

}  // namespace
}  // namespace vantor
