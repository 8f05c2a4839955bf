#include "platform/client_area.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/twips.h"

namespace vantor::platform {
namespace {

// The desktop's frame around the window: its own once shown; before that, the one around the
// program's other windows, which the desktop draws alike.
QMargins FrameOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull()) {
    return handle->frameMargins();
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || other->windowHandle() == nullptr) continue;
    if (const QMargins frame = other->windowHandle()->frameMargins(); !frame.isNull()) {
      return frame;
    }
  }
  return {};
}

QRect Available(const QWidget& window) { return window.screen()->availableGeometry(); }

// `outer` moved up and left as far as needed to end inside `available`, then down and right
// to start inside it: a window too large for the screen keeps its top-left corner in view.
QRect MovedInside(QRect outer, const QRect& available) {
  if (outer.right() > available.right()) outer.moveRight(available.right());
  if (outer.bottom() > available.bottom()) outer.moveBottom(available.bottom());
  outer.moveLeft(std::max(outer.left(), available.left()));
  outer.moveTop(std::max(outer.top(), available.top()));
  return outer;
}

// Sizes the window to fit its screen when it is built, and again when it is shown: only then
// is the frame of the program's first window known.
class ScreenFit final : public QObject {
 public:
  ScreenFit(QWidget& window, QScrollArea& scroll, const QSize& designed, int scroll_bar)
      : QObject(&window),
        window_(window),
        scroll_(scroll),
        designed_(designed),
        scroll_bar_(scroll_bar) {}

  void Fit() {
    const QSize room = Available(window_).marginsRemoved(FrameOf(window_)).size();
    const QSize size = FitWithin(designed_, room, scroll_bar_);
    window_.setFixedSize(size);
    // Placed by hand: a layout would measure text, and so load every font, before the window
    // first appears.
    scroll_.setGeometry(QRect(QPoint(0, 0), size));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      Fit();
      KeepInside();
    }
    return false;
  }

 private:
  void KeepInside() {
    const QRect outer = window_.frameGeometry();
    const QRect inside = MovedInside(outer, Available(window_));
    if (inside != outer) window_.move(inside.topLeft());
  }

  QWidget& window_;
  QScrollArea& scroll_;
  QSize designed_;
  int scroll_bar_;
};

}  // namespace

QSize FitWithin(const QSize& designed, const QSize& room, int scroll_bar) {
  // A scroll bar takes room across its direction, which can make the other one necessary.
  bool vertical = false;
  bool horizontal = false;
  for (int pass = 0; pass < 2; ++pass) {
    vertical = vertical || designed.height() + (horizontal ? scroll_bar : 0) > room.height();
    horizontal = horizontal || designed.width() + (vertical ? scroll_bar : 0) > room.width();
  }
  const QSize wanted(designed.width() + (vertical ? scroll_bar : 0),
                     designed.height() + (horizontal ? scroll_bar : 0));
  return wanted.boundedTo(room);
}

QWidget* AddClientArea(QWidget& window, const QSize& designed) {
  auto* client = new QWidget;
  client->setFixedSize(designed);

  auto* scroll = new QScrollArea(&window);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes from control to control, and the scroll area brings each one into view.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(client);

  const int scroll_bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  auto* fit = new ScreenFit(window, *scroll, designed, scroll_bar);
  fit->Fit();
  window.installEventFilter(fit);
  return client;
}

void PlaceOnScreen(QWidget& window, double left, double top) {
  const QMargins frame = FrameOf(window);
  const QPoint designed =
      window.screen()->geometry().topLeft() + QPoint(ToPixels(left), ToPixels(top));
  const QRect outer =
      MovedInside(QRect(designed, window.size()).marginsAdded(frame), Available(window));
  window.setGeometry(outer.marginsRemoved(frame));
}

}  // namespace vantor::platform
