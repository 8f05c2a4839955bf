/*
 * Keeps at most one live dialog, built by the loader on demand and forgotten once it finishes.
 */
#include "platform/window_slot.h"

#include <QDialog>

namespace vantor::platform {

WindowSlot::WindowSlot(Loader loader) : loader_(std::move(loader)) {}

// The QPointer reads null once Qt has destroyed the window, so only a window still loaded is
// deleted here.
WindowSlot::~WindowSlot() { delete window_.data(); }

QDialog* WindowSlot::Load() {
  if (!window_) {
    window_ = loader_();
    // Closed is unloaded, even while Qt has yet to delete the window.
    QObject::connect(window_, &QDialog::finished, window_, [this] { window_ = nullptr; });
  }
  return window_;
}

bool WindowSlot::ShowModal(QWidget* owner) {
  QDialog* window = Load();
  if (window->isVisible()) return false;
  // The one-argument setParent resets the window flags, so the current flags are passed back in.
  window->setParent(owner, window->windowFlags());
  window->setWindowModality(Qt::ApplicationModal);
  window->exec();
  return true;
}

void WindowSlot::ShowPlain() {
  QDialog* window = Load();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace vantor::platform
