/*
 * Builds a window's controls from the design's twip coordinates, converting them to pixels through
 * ToPixels and giving each an object name. Boxes and lines hold nothing to read, are passed to
 * MarkDecorative, and show as frames filled with a background colour.
 */
#include "platform/controls.h"

#include "platform/accessibility.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace vantor::platform {

void Place(QWidget& control, const TwipsRect& rect) { control.setGeometry(ToPixels(rect)); }

QPushButton* AddButton(QWidget* parent, const ButtonSpec& design, const QFont& font) {
  auto* button = new QPushButton(design.caption, parent);
  button->setObjectName(design.name);
  button->setFont(font);
  Place(*button, design.rect);
  return button;
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, const QFont& font) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setFont(font);
  // Only the corner is placed here; adjustSize then takes the size from the caption and font
  // already set, so the top-left stays where the design puts it.
  label->move(ToPixels(left), ToPixels(top));
  label->adjustSize();
  return label;
}

void MakeSolid(QFrame& box, const QColor& fill, bool bordered) {
  // Without auto-fill a QFrame leaves its background unpainted, so the Window colour set below
  // would not show.
  box.setAutoFillBackground(true);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Window, fill);
  palette.setColor(QPalette::WindowText, Qt::black);
  box.setPalette(palette);
  if (bordered) {
    box.setFrameStyle(QFrame::Box | QFrame::Plain);
    box.setLineWidth(1);
  }
}

QFrame* AddBox(QWidget* parent, const QString& name, const QRect& pixels, const QColor& fill,
               bool bordered) {
  auto* box = new QFrame(parent);
  box->setObjectName(name);
  box->setGeometry(pixels);
  MakeSolid(*box, fill, bordered);
  MarkDecorative(*box);
  return box;
}

QFrame* AddLine(QWidget* parent, const QString& name, double x1, double y1, double x2, double y2,
                int width) {
  const QPoint from(ToPixels(x1), ToPixels(y1));
  const QPoint to(ToPixels(x2), ToPixels(y2));
  // The thickness is centred on the line's coordinate: width 3 gives offset 1, so a horizontal
  // line at y 50 pixels covers rows 49 to 51.
  const int offset = width / 2;
  const QRect pixels = from.y() == to.y()
                           ? QRect(from.x(), from.y() - offset, to.x() - from.x(), width)
                           : QRect(from.x() - offset, from.y(), width, to.y() - from.y());
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setGeometry(pixels);
  // Filled with the role, not a colour, so that a line follows a palette that changes later.
  line->setBackgroundRole(QPalette::WindowText);
  line->setAutoFillBackground(true);
  MarkDecorative(*line);
  return line;
}

}  // namespace vantor::platform
