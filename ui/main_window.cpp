#include "ui/main_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

#include "platform/client_area.h"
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
struct Action {
  enum Kind { CheckSection, ShowResults, Exit } kind;
  TestId section = TestId::English;  // whose window CheckSection opens
};
constexpr Action Check(TestId section) { return {Action::CheckSection, section}; }

struct ButtonRow {
  Action action;
  platform::ButtonSpec button;
};
// Top to bottom, which is also the tab order: the four sections, then results and exit.
constexpr ButtonRow kButtons[] = {
    {Check(TestId::English),  {"cmdCheckEnglish", "Check &English", {138, 120, 1572, 492}}},
    {Check(TestId::Math),     {"cmdCheckMath",    "Check &Math",    {138, 720, 1572, 492}}},
    {Check(TestId::Reading),  {"cmdCheckReading", "Check &Reading", {138, 1320, 1572, 492}}},
    {Check(TestId::Science),  {"cmdCheckScience", "Check &Science", {138, 1920, 1572, 492}}},
    {{Action::ShowResults},   {"cmdShowResults",  "Sho&w Results",  {138, 2640, 1572, 492}}},
    {{Action::Exit},          {"cmdExit",         "E&xit",          {138, 3240, 1572, 492}}},
};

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
  QWidget* client = platform::AddClientArea(*this, platform::ToPixels(kClientWidth, kClientHeight));
  platform::UseDesignFont(*this);

  const QFont button_font = platform::DesignFont(platform::kLargePoints);
  for (const ButtonRow& row : kButtons) {
    QPushButton* button = platform::AddButton(client, row.button, button_font);
    // Enter presses the button that has the focus; the window has no default button.
    button->setAutoDefault(true);
    switch (row.action.kind) {
      case Action::CheckSection: {
        platform::WindowSlot* section = &sections_[static_cast<std::size_t>(row.action.section)];
        connect(button, &QPushButton::clicked, this, [this, section] { OpenWindow(*section); });
        break;
      }
      case Action::ShowResults:
        connect(button, &QPushButton::clicked, this, [this] { OpenWindow(results_); });
        break;
      case Action::Exit:
        connect(button, &QPushButton::clicked, this, &platform::EndProgram);
        // Esc presses "Exit", as a cancel button would.
        connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, button,
                &QPushButton::click);
        break;
    }
    if (&row == &kButtons[0]) button->setFocus();
  }
  platform::AddLine(client, "Line1", 0, kLineY, kLineEndX, kLineY);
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
