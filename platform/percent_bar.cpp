#include "platform/percent_bar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "platform/controls.h"

namespace vantor::platform {
namespace {

class PercentBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit PercentBarAccessible(PercentBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                               : QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text text) const override {
    if (text == QAccessible::Value) return QString("%1%").arg(bar()->percent());
    return QAccessibleWidget::text(text);
  }

  QVariant currentValue() const override { return bar()->percent(); }
  void setCurrentValue(const QVariant&) override {}  // the user reads a bar, never sets it
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  PercentBar* bar() const { return static_cast<PercentBar*>(widget()); }
};

QAccessibleInterface* PercentBarFactory(const QString& class_name, QObject* object) {
  if (class_name == PercentBar::staticMetaObject.className() && object->isWidgetType()) {
    return new PercentBarAccessible(static_cast<PercentBar*>(object));
  }
  return nullptr;
}

}  // namespace

PercentBar::PercentBar(QWidget* parent, const QString& name, const QColor& fill)
    : QFrame(parent) {
  static const bool factory_installed = (QAccessible::installFactory(PercentBarFactory), true);
  (void)factory_installed;
  setObjectName(name);
  MakeSolid(*this, fill, true);
}

void PercentBar::setPercent(int percent) {
  if (percent == percent_) return;
  percent_ = percent;
  QAccessibleValueChangeEvent event(this, percent);
  QAccessible::updateAccessibility(&event);
}

}  // namespace vantor::platform
