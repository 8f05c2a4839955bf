/*
 * Keeps a bar's percentage and reports each change to assistive technology as a value-change
 * event.
 */
#include "platform/percent_bar.h"

#include <QAccessible>

#include "platform/controls.h"

namespace vantor::platform {

PercentBar::PercentBar(QWidget* parent, const QString& name, const QColor& fill)
    : QFrame(parent) {
  setObjectName(name);
  MakeSolid(*this, fill, true);
}

void PercentBar::setPercent(int percent) {
  // Unchanged values return early, so no redundant event is sent.
  if (percent == percent_) return;
  percent_ = percent;
  QAccessibleValueChangeEvent event(this, percent);
  QAccessible::updateAccessibility(&event);
}

}  // namespace vantor::platform
