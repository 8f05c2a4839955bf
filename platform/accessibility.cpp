/*
 * Installs a Qt accessibility factory with three cases. PercentBar gets a progress-bar interface
 * whose value runs from 0 to 100. A widget flagged through MarkDecorative gets an unnamed
 * separator role. A bare top-level QWidget gets a window role. For anything else the factory
 * returns null, which lets Qt build its usual interface. MarkDecorative only sets the dynamic
 * property that the factory reads.
 */
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QWidget>

#include "platform/percent_bar.h"

namespace vantor::platform {
namespace {

// Dynamic property name shared by MarkDecorative, which sets it, and RoleFactory, which reads it.
constexpr const char* kDecorative = "vantorDecorative";

class DecorationAccessible final : public QAccessibleWidget {
 public:
  explicit DecorationAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Separator) {}

  // Unnamed, even inside a group box, whose title Qt would otherwise lend it.
  QString text(QAccessible::Text) const override { return {}; }
};

class PercentBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit PercentBarAccessible(PercentBar* bar)
      : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the value interface is answered here; every other interface type goes to the base
    // class.
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                               : QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text text) const override {
    // A bar at 40 reads its value as "40%"; other text kinds come from the base.
    if (text == QAccessible::Value) return QString("%1%").arg(bar()->percent());
    return QAccessibleWidget::text(text);
  }

  QVariant currentValue() const override { return bar()->percent(); }
  void setCurrentValue(const QVariant&) override {}  // the user reads a bar, never sets it
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // The factory makes this only for a PercentBar, so the widget can be cast back to one.
  PercentBar* bar() const { return static_cast<PercentBar*>(widget()); }
};

QAccessibleInterface* RoleFactory(const QString& class_name, QObject* object) {
  // Objects that are not widgets are left to Qt's own factories.
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // Checked before the decorative flag, so a percent bar keeps its value role even if it is
  // flagged.
  if (class_name == PercentBar::staticMetaObject.className()) {
    return new PercentBarAccessible(static_cast<PercentBar*>(widget));
  }
  if (widget->property(kDecorative).toBool()) return new DecorationAccessible(widget);
  // A plain widget as a top-level window would otherwise read as a nameless filler.
  if (class_name == "QWidget" && widget->windowType() == Qt::Window) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(RoleFactory); }

void MarkDecorative(QWidget& widget) { widget.setProperty(kDecorative, true); }

}  // namespace vantor::platform
