#pragma once

#include <QColor>
#include <QDialog>
#include <vector>

#include "ui/section_config.h"

class QCheckBox;
class QLabel;

namespace vantor {

class ScoreSheet;

// One test's check window: a box per question, captioned with its key, and the counts of
// correct answers by subscore area and in total. Every tick goes into the score sheet at once.
class SectionWindow final : public QDialog {
 public:
  // Builds the window, shows it, then restores its ticks from the sheet.
  static SectionWindow* Load(const SectionConfig& config, ScoreSheet& sheet);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  SectionWindow(const SectionConfig& config, ScoreSheet& sheet);

  void AddQuestionGrid(QWidget* client);
  void AddNumberCorrectFrame(QWidget* client);
  void RestoreTicks();
  void OnQuestionToggled(int question, bool ticked);
  void ShowCounts();
  void ShowTickStyle(QCheckBox& box, bool ticked);

  const SectionConfig& config_;
  ScoreSheet& sheet_;
  std::vector<QCheckBox*> questions_;  // chkQuestion: question q is element q - 1
  std::vector<QLabel*> counts_;        // in the order of config_.count_rows
  QColor unticked_red_;                // readable on the window's palette, kept until it changes
};

}  // namespace vantor
