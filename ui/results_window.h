#pragma once

#include <QDialog>
#include <array>

#include "core/evaluation.h"
#include "core/report_row.h"

class QLabel;

namespace vantor {

class ScoreSheet;
struct NextScore;
namespace platform {
class PercentBar;
class PrintService;
}

// What a row's next higher score costs, as its caption's tooltip tells it.
QString NextScoreText(const NextScore& next);

// The score report as a table: per row a caption, the scale score, the percent at or below and
// a bar of that percent. Built afresh at every opening; prints itself without its buttons.
class ResultsWindow final : public QDialog {
 public:
  // Builds the window and fills it from the sheet's counters as they are now; does not show it.
  static ResultsWindow* Load(const ScoreSheet& sheet, platform::PrintService& printing);

 private:
  explicit ResultsWindow(platform::PrintService& printing);

  void AddTable(QWidget* client);
  void ShowReport(const ScoreSheet& sheet);
  void Print();

  platform::PrintService& printing_;
  Evaluation results_;  // what the table shows, and what Print paints
  // One per results row, in ReportRow order.
  std::array<QLabel*, kReportRows.size()> scale_scores_{};  // lblSS
  std::array<QLabel*, kReportRows.size()> percents_{};      // lblPAB
  std::array<QLabel*, kReportRows.size()> captions_{};
  std::array<platform::PercentBar*, kReportRows.size()> bars_{};  // pctPBar
};

}  // namespace vantor
