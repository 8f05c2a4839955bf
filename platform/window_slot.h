#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QWidget;

namespace vantor::platform {

// The one program-wide instance of a window. It is built and loaded from its design when it is
// asked to show while not loaded, and destroyed when the user closes it, so the next show
// starts again from the design.
class WindowSlot {
 public:
  // Builds the window and runs its load step; the window must delete itself on close.
  using Loader = std::function<QDialog*()>;

  explicit WindowSlot(Loader loader);
  ~WindowSlot();
  WindowSlot(const WindowSlot&) = delete;
  WindowSlot& operator=(const WindowSlot&) = delete;

  // Shows the window modal, owned by `owner`, and returns once it has closed. Refused, with
  // false, when the window is already showing (also when its load step showed it).
  [[nodiscard]] bool ShowModal(QWidget* owner);

  // Shows the window without an owner, and brings it to the front.
  void ShowPlain();

 private:
  QDialog* Load();

  Loader loader_;
  QPointer<QDialog> window_;
};

}  // namespace vantor::platform
