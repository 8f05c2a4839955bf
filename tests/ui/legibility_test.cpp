#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/score_sheet.h"
#include "platform/fonts.h"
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

// The frame's top line, drawn by the style rather than by a control, lies above the frame's first
// row of text instead of running through it.
TEST_F(LegibilityTest, TheNumberCorrectFrameLineClearsItsFirstRow) {
  for (const SectionConfig* config : {&kEnglishConfig, &kMathConfig, &kReadingConfig, &kScienceConfig}) {
    ScoreSheet empty;
    std::unique_ptr<SectionWindow> window(SectionWindow::Load(*config, empty));
    auto* frame = testing::Child<QGroupBox>(window.get(), "Frame1");
    const auto* first_row = testing::Child<QLabel>(frame, config->count_rows.front().caption_name);
    const QImage image = frame->grab().toImage();
    // Right of the caption, only the line differs from the frame's background above the rows.
    const int x = image.width() - 4;
    const QColor background = image.pixelColor(x, 0);
    int line = -1;
    for (int y = 0; y < image.height() && line < 0; ++y) {
      if (image.pixelColor(x, y) != background) line = y;
    }
    EXPECT_GE(line, 0) << config->name << ": no frame line";
    EXPECT_LT(line, TextBand(*first_row).top()) << config->name;
  }
}

// Every control with text keeps the design face at one of the design's two sizes.
void ExpectDesignFonts(const QWidget* window) {
  const QStringList design = platform::DesignFont(platform::kSmallPoints).families();
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    if (!ShowsText(widget) && !qobject_cast<const QGroupBox*>(widget)) continue;
    EXPECT_EQ(widget->font().families().join(", ").toStdString(), design.join(", ").toStdString())
        << Describe(widget);
    const double points = widget->font().pointSizeF();
    EXPECT_TRUE(points == platform::kSmallPoints || points == platform::kLargePoints)
        << Describe(widget) << " at " << points << " points";
  }
}

TEST_F(LegibilityTest, EveryWindowKeepsItsLookWhenADesktopThemeChangesFontAndPalette) {
  sheet = testing::SheetWithEveryQuestionTicked();
  ScoreSheet empty;
  std::vector<std::unique_ptr<QWidget>> opened;
  for (const SectionConfig* config : {&kEnglishConfig, &kMathConfig, &kReadingConfig, &kScienceConfig}) {
    for (ScoreSheet* source : {&empty, &sheet}) opened.emplace_back(SectionWindow::Load(*config, *source));
  }
  opened.emplace_back(ResultsWindow::Load(sheet, printing));
  opened.back()->show();
  std::vector<QWidget*> windows = {main_window.get()};
  for (const auto& window : opened) windows.push_back(window.get());
  std::vector<QSize> sizes;
  for (const QWidget* window : windows) sizes.push_back(window->size());

  // The theme arrives once the windows are open, as it does on a desktop.
  const testing::ThemeChange theme(QFont("DejaVu Sans", 11), testing::DarkPalette());
  ASSERT_EQ(QFontInfo(QApplication::font()).family(), "DejaVu Sans");
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ExpectLegible(windows[i]);
    ExpectDesignFonts(windows[i]);
    EXPECT_EQ(windows[i]->size(), sizes[i]) << Describe(windows[i]);
  }
}

}  // namespace
}  // namespace vantor
