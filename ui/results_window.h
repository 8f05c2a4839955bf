#pragma once

#include <QDialog>
#include <array>

class QLabel;

namespace vantor {

class ScoreSheet;
namespace platform {
class PercentBar;
class PrintService;
}

// The score report as a table: per row a caption, the scale score, the percent at or below and
// a bar of that percent. Built afresh at every opening; prints itself without its buttons.
class ResultsWindow final : public QDialog {
 public:
  // Builds the window and fills it from the sheet's counters as they are now; does not show it.
  static ResultsWindow* Load(const ScoreSheet& sheet, platform::PrintService& printing);

 private:
  explicit ResultsWindow(platform::PrintService& printing);

  void AddTable();
  void ShowReport(const ScoreSheet& sheet);
  void Print();

  platform::PrintService& printing_;
  QWidget* table_ = nullptr;  // Picture1: everything that is printed
  std::array<QLabel*, 12> scale_scores_{};  // lblSS
  std::array<QLabel*, 12> percents_{};      // lblPAB
  std::array<QLabel*, 12> captions_{};
  std::array<platform::PercentBar*, 12> bars_{};  // pctPBar
};

}  // namespace vantor
