#include "ui/main_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/program.h"
#include "ui/results_window.h"
#include "ui/section_config.h"
#include "ui/section_window.h"

namespace vantor {
namespace {

constexpr double kClientWidth = 1848;
constexpr double kClientHeight = 3852;
// Top to bottom, which is also the tab order: the four sections, then results and exit.
constexpr platform::ButtonSpec kButtons[] = {
    {"cmdCheckEnglish", "Check &English", {138, 120, 1572, 492}},
    {"cmdCheckMath",    "Check &Math",    {138, 720, 1572, 492}},
    {"cmdCheckReading", "Check &Reading", {138, 1320, 1572, 492}},
    {"cmdCheckScience", "Check &Science", {138, 1920, 1572, 492}},
    {"cmdShowResults",  "Sho&w Results",  {138, 2640, 1572, 492}},
    {"cmdExit",         "E&xit",          {138, 3240, 1572, 492}},
};
constexpr std::size_t kShowResults = 4;
constexpr std::size_t kExit = 5;

// Across the whole window, between the section buttons and the two below.
constexpr double kLineY = 2520;
constexpr double kLineEndX = 1920;

platform::WindowSlot SectionSlot(const SectionConfig& config, ScoreSheet& sheet) {
  return platform::WindowSlot([&config, &sheet] { return SectionWindow::Load(config, sheet); });
}

}  // namespace

MainWindow::MainWindow(ScoreSheet& sheet, platform::PrintService& printing)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      sections_{SectionSlot(kEnglishConfig, sheet), SectionSlot(kMathConfig, sheet),
                SectionSlot(kReadingConfig, sheet), SectionSlot(kScienceConfig, sheet)},
      results_([&sheet, &printing] { return ResultsWindow::Load(sheet, printing); }) {
  setObjectName("frmMain");
  setWindowTitle("Vantor");
  setFixedSize(platform::ToPixels(kClientWidth, kClientHeight));

  const QFont button_font = platform::DesignFont(platform::kLargePoints);
  std::array<QPushButton*, std::size(kButtons)> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = platform::AddButton(this, kButtons[i], button_font);
    // Enter presses the button that has the focus; the window has no default button.
    buttons[i]->setAutoDefault(true);
  }
  platform::AddLine(this, "Line1", 0, kLineY, kLineEndX, kLineY);

  for (std::size_t i = 0; i < sections_.size(); ++i) {
    connect(buttons[i], &QPushButton::clicked, this, [this, i] { OpenWindow(sections_[i]); });
  }
  connect(buttons[kShowResults], &QPushButton::clicked, this, [this] { OpenWindow(results_); });
  connect(buttons[kExit], &QPushButton::clicked, this, &platform::EndProgram);
  // Esc presses "Exit", as a cancel button would.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, buttons[kExit],
          &QPushButton::click);

  buttons.front()->setFocus();
}

void MainWindow::OpenWindow(platform::WindowSlot& target) {
  // A section window shows itself while loading, so it is refused as modal and runs modeless.
  if (!target.ShowModal(this)) target.ShowPlain();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  platform::EndProgram();
}

}  // namespace vantor
