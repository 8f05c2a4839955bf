#pragma once

#include <QWidget>
#include <array>

#include "core/test_id.h"
#include "platform/window_slot.h"

namespace vantor {

class ScoreSheet;
namespace platform {
class PrintService;
}

// The start-up window: opens the four section windows and the results, and ends the program.
class MainWindow final : public QWidget {
 public:
  MainWindow(ScoreSheet& sheet, platform::PrintService& printing);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Modal and owned by this window first; where that is refused, a plain display.
  void OpenWindow(platform::WindowSlot& target);

  std::array<platform::WindowSlot, kAllTests.size()> sections_;  // in TestId order
  platform::WindowSlot results_;
};

}  // namespace vantor
