#pragma once

#include <QFrame>

namespace vantor::platform {

// A solid bar that shows a percentage by its length, and tells assistive technology the
// percentage as a value from 0 to 100.
class PercentBar final : public QFrame {
  Q_OBJECT

 public:
  PercentBar(QWidget* parent, const QString& name, const QColor& fill);

  void setPercent(int percent);
  [[nodiscard]] int percent() const { return percent_; }

 private:
  int percent_ = 0;
};

}  // namespace vantor::platform
