/*
 * Checks on screen that every visible caption, label and group title stands out by at least 4.5:1
 * from what lies behind it. For each such control the window is grabbed as an image, the pixels
 * that only that control draws in its text area are collected, their colours are counted, and the
 * commonest, taken as the background, is compared with the colour that contrasts with it most. The
 * test opens the main window, all four section windows and the results window, then repeats the
 * check under the light palette, a dark one and light again, each applied while the windows stay
 * open.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "platform/colours.h"
#include "tests/ui/window_testing.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"

namespace vantor {
namespace {

// Only labels, buttons and group boxes yield text; every other widget returns an empty string and
// ExpectReadable skips it.
QString TextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  return {};
}

// Where a control draws its text, in the control's own coordinates.
QRect TextArea(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check_box = qobject_cast<const QCheckBox*>(button) != nullptr;
    // A check box puts its caption beside the indicator and a push button puts it inside the
    // bevel, so the style is asked for the matching sub-element.
    return button->style()->subElementRect(
        check_box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    // The option is filled as for painting a group box, so the style returns the title's rectangle
    // where it is actually drawn.
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          group);
  }
  // Labels and anything else are measured over the whole widget.
  return widget.rect();
}

// The window's pixels that only this control draws in its text area: its neighbours, lines and
// children are cut out, so that a line cannot stand in for unreadable text.
QRegion OwnTextPixels(const QWidget& widget) {
  const QWidget* window = widget.window();
  const QRect area = TextArea(widget);
  // The text area is mapped into window coordinates, the same coordinates as the grabbed image.
  QRegion own(QRect(widget.mapTo(window, area.topLeft()), area.size()));
  for (const QWidget* other : window->findChildren<QWidget*>()) {
    // The control and the widgets that contain it are kept, since the text lies on them; hidden
    // widgets draw nothing, so they are not cut out.
    if (other == &widget || other->isAncestorOf(&widget) || !other->isVisible()) continue;
    // Every other visible widget's whole rectangle is removed, siblings and children alike,
    // however little of it overlaps.
    own -= QRect(other->mapTo(window, QPoint(0, 0)), other->size());
  }
  return own;
}

struct Measure {
  QColor background;  // the commonest colour
  QColor text;        // the colour that stands out most from it
  // Stays 1 when the region holds a single colour, the lowest ratio possible, so a uniform area
  // fails the 4.5 check.
  double ratio = 1;
};

Measure MeasureContrast(const QImage& image, const QRegion& region) {
  QHash<QRgb, int> counts;
  // Pixels are counted by exact RGB value; QRect's bottom and right are inclusive, hence the <=
  // bounds.
  for (const QRect& rect : region) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    }
  }
  Measure measure;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // Strict > keeps whichever tied colour the hash yields first.
    if (it.value() > most) {
      most = it.value();
      measure.background = QColor(it.key());
    }
  }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double ratio = platform::ContrastRatio(QColor(it.key()), measure.background);
    // Only the strongest contrast counts, so a single pixel of text well apart from the background
    // is enough to pass; softer edge pixels do not lower the result.
    if (ratio > measure.ratio) {
      measure.ratio = ratio;
      measure.text = QColor(it.key());
    }
  }
  return measure;
}

// Every caption and label stands out from what lies behind it by at least 4.5:1 on screen.
void ExpectReadable(QWidget* window, const char* palette) {
  if (QWidget* focus = window->focusWidget()) focus->clearFocus();  // no focus frame to measure
  // One grab per window and palette; every control in the window is measured in that same image.
  const QImage image = window->grab().toImage();
  int measured = 0;
  for (const QWidget* widget : window->findChildren<QWidget*>()) {
    // Access-key ampersands are removed first, so a caption made only of "&" counts as empty and
    // is skipped.
    if (!widget->isVisible() || QString(TextOf(*widget)).remove('&').trimmed().isEmpty()) continue;
    const Measure m = MeasureContrast(image, OwnTextPixels(*widget));
    EXPECT_GE(m.ratio, 4.5) << palette << ": " << window->objectName().toStdString() << "/"
                            << widget->objectName().toStdString() << " \""
                            << TextOf(*widget).toStdString() << "\" " << m.text.name().toStdString()
                            << " on " << m.background.name().toStdString();
    ++measured;
  }
  // A window whose controls were all skipped would otherwise pass with nothing measured.
  EXPECT_GT(measured, 0) << window->objectName().toStdString();
}

class ContrastTest : public testing::ProgramTest {};

TEST_F(ContrastTest, EveryTextIsReadableInLightAndDarkPalettesSetWhileTheWindowsAreOpen) {
  // Odd questions ticked, even ones not: both caption styles in every section.
  for (TestId test : kAllTests) MarkQuestions(sheet, test, [](int q) { return q % 2 == 1; });
  std::vector<std::unique_ptr<QWidget>> opened;
  for (const SectionConfig* config : {&kEnglishConfig, &kMathConfig, &kReadingConfig, &kScienceConfig}) {
    opened.emplace_back(SectionWindow::Load(*config, sheet));
  }
  opened.emplace_back(ResultsWindow::Load(sheet, printing));
  opened.back()->show();
  std::vector<QWidget*> windows = {main_window.get()};
  for (const auto& window : opened) windows.push_back(window.get());

  struct Case { const char* name; QPalette palette; };
  // The light palette comes again last, so a colour that a window kept from the dark palette would
  // show up.
  const Case kPalettes[] = {
      {"light", QApplication::palette()},
      {"dark", testing::DarkPalette()},
      {"light again", QApplication::palette()},
  };
  for (const Case& c : kPalettes) {
    // The font and palette arrive while the windows are already open, so each window must follow
    // the change rather than pick it up when it is built.
    const testing::ThemeChange theme(QApplication::font(), c.palette);
    for (QWidget* window : windows) ExpectReadable(window, c.name);
  }
}

}  // namespace
}  // namespace vantor
