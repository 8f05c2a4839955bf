#include "ui/section_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/answer_keys.h"
#include "core/score_sheet.h"
#include "platform/client_area.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/fonts.h"

namespace vantor {
namespace {

// The question grid.
constexpr double kQuestionWidth = 732;
constexpr double kQuestionHeight = 252;
constexpr double kQuestionStep = 240;
constexpr int kGridLinePixels = 4;
constexpr double kGridLineEndX = 3156;

// The "Number Correct" frame and its rows.
constexpr double kFrameWidth = 3080;
constexpr double kCaptionLeft = 120;
constexpr double kCountLeft = 1680;
constexpr double kTotalWidth = 1332;
constexpr double kTotalHeight = 252;
constexpr double kTotalLineFrom = 120;
constexpr double kTotalLineTo = 3000;

constexpr platform::TwipsRect DoneRect(double top) { return {876, top, 1332, 372}; }

// "12 of 40 correct"; a screen reader hears the row's caption with it.
void ShowCount(QLabel& label, const SectionConfig::CountRow& row, int count) {
  const QString text = QString::number(count) + row.literal;
  label.setText(text);
  label.setAccessibleName(QString("%1: %2").arg(row.caption, text));
  // The Total keeps its fixed box; the area counts size themselves to their text.
  if (row.area) label.adjustSize();
}

}  // namespace

SectionWindow* SectionWindow::Load(const SectionConfig& config, ScoreSheet& sheet) {
  auto* window = new SectionWindow(config, sheet);
  // Showing before the ticks come back is what makes the main window's modal request fail, so
  // the section windows run modeless.
  window->show();
  window->RestoreTicks();
  return window;
}

SectionWindow::SectionWindow(const SectionConfig& config, ScoreSheet& sheet)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      config_(config),
      sheet_(sheet),
      unticked_red_(platform::ReadableRed(palette().color(QPalette::Window))) {
  setObjectName(config.name);
  setWindowTitle(config.caption);
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget* client =
      platform::AddClientArea(*this, platform::ToPixels(config.client_width, config.client_height));
  platform::UseDesignFont(*this);

  AddQuestionGrid(client);
  AddNumberCorrectFrame(client);

  auto* done = new QPushButton("&Done", client);
  done->setObjectName("cmdDone");
  done->setDefault(true);
  platform::Place(*done, DoneRect(config.done_top));
  connect(done, &QPushButton::clicked, this, &QWidget::close);
}

void SectionWindow::AddQuestionGrid(QWidget* client) {
  const QFont font = platform::DesignFont(platform::kSmallPoints);
  for (const SectionConfig::Column& column : config_.columns) {
    for (int q = column.first_question; q <= column.last_question; ++q) {
      auto* box = new QCheckBox(QString::fromStdString(QuestionCaption(config_.test, q)), client);
      box->setObjectName(QString("chkQuestion_%1").arg(q - 1));
      box->setAccessibleName(
          QString("Question %1, key %2").arg(q).arg(AnswerKey(config_.test)[q - 1]));
      box->setFont(font);
      ShowTickStyle(*box, false);
      platform::Place(*box, {column.left, (q - column.first_question) * kQuestionStep,
                             kQuestionWidth, kQuestionHeight});
      connect(box, &QCheckBox::toggled, this,
              [this, q](bool ticked) { OnQuestionToggled(q, ticked); });
      questions_.push_back(box);
    }
  }

  const char* line_names[] = {"Line1", "Line2"};
  for (std::size_t i = 0; i < config_.column_lines.size(); ++i) {
    const double x = config_.column_lines[i];
    platform::AddLine(client, line_names[i], x, 0, x, config_.grid_bottom, kGridLinePixels);
  }
  platform::AddLine(client, "Line3", 0, config_.grid_bottom, kGridLineEndX, config_.grid_bottom,
                    kGridLinePixels);
}

void SectionWindow::AddNumberCorrectFrame(QWidget* client) {
  auto* frame = new QGroupBox("Number Correct", client);
  frame->setObjectName("Frame1");
  platform::Place(*frame, {0, config_.frame_top, kFrameWidth, config_.frame_height});

  const QFont total_font = platform::DesignFont(platform::kSmallPoints, true);
  for (const SectionConfig::CountRow& row : config_.count_rows) {
    const bool total = !row.area.has_value();
    const QFont font = total ? total_font : QFont();
    platform::AddLabel(frame, row.caption_name, row.caption, kCaptionLeft, row.top, font);
    QLabel* count = platform::AddLabel(frame, row.count_name, {}, kCountLeft, row.top, font);
    if (total) platform::Place(*count, {kCountLeft, row.top, kTotalWidth, kTotalHeight});
    ShowCount(*count, row, 0);
    counts_.push_back(count);
  }
  if (config_.total_line) {
    platform::AddLine(frame, "Line4", kTotalLineFrom, *config_.total_line, kTotalLineTo,
                      *config_.total_line);
  }
}

void SectionWindow::RestoreTicks() {
  // A box whose value changes runs the same handler as a user's click.
  for (int q = 1; q <= QuestionCount(config_.test); ++q) {
    questions_[static_cast<std::size_t>(q - 1)]->setChecked(sheet_.GetMark(config_.test, q));
  }
}

void SectionWindow::OnQuestionToggled(int question, bool ticked) {
  ShowTickStyle(*questions_[static_cast<std::size_t>(question - 1)], ticked);
  sheet_.SetMark(config_.test, question, ticked);
  sheet_.Recount(config_.test);
  ShowCounts();
}

void SectionWindow::ShowCounts() {
  const CorrectCounters& counters = sheet_.counters();
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    const SectionConfig::CountRow& row = config_.count_rows[i];
    ShowCount(*counts_[i], row,
              row.area ? counters.*CorrectCounters::CounterOf(row.area)
                       : counters.TotalOf(config_.test));
  }
}

// Unticked questions stand out in red bold until the user ticks them; ticked ones read as
// plain text in the palette's own colour.
void SectionWindow::ShowTickStyle(QCheckBox& box, bool ticked) {
  QFont font = box.font();
  font.setBold(!ticked);
  box.setFont(font);
  QPalette palette;
  if (!ticked) palette.setColor(QPalette::WindowText, unticked_red_);
  box.setPalette(palette);
}

void SectionWindow::changeEvent(QEvent* event) {
  // A desktop theme may swap the palette while the window is open; the red must follow it.
  if (event->type() == QEvent::PaletteChange) {
    unticked_red_ = platform::ReadableRed(palette().color(QPalette::Window));
    for (QCheckBox* box : questions_) ShowTickStyle(*box, box->isChecked());
  }
  QDialog::changeEvent(event);
}

void SectionWindow::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button, so Esc must not close the window as a dialog's Esc would.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vantor
