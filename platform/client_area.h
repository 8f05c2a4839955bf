#pragma once

#include <QSize>

class QWidget;

namespace vantor::platform {

// Gives `window` a client area of the designed size, for its controls at their designed places.
// The window keeps that size where it fits the screen's available area, frame included; where
// it does not, the window shrinks to that area and the client area scrolls, so that the mouse
// still reaches every control.
QWidget* AddClientArea(QWidget& window, const QSize& designed);

// The client area of that size with scroll bars where it needs them, no larger than `room`.
QSize FitWithin(const QSize& designed, const QSize& room, int scroll_bar);

// Puts the window's client area `left` and `top` twips from the screen's top-left corner, moved
// up and left as far as needed for the whole window, frame included, to stay on the screen.
void PlaceOnScreen(QWidget& window, double left, double top);

}  // namespace vantor::platform
