#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/twips.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vantor::platform {

// Puts a control where the design has it, in twips relative to its parent.
void Place(QWidget& control, const TwipsRect& rect);

struct ButtonSpec {
  const char* name;
  const char* caption;
  TwipsRect rect;
};

// A command button where the design has it; the letter after "&" is its access key.
QPushButton* AddButton(QWidget* parent, const ButtonSpec& design, const QFont& font = {});

// A label whose top-left corner stays put and whose size follows its text.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, const QFont& font);

// Fills a frame with one colour, inside a thin black border if `bordered`.
void MakeSolid(QFrame& box, const QColor& fill, bool bordered);

// A solid box with nothing to read: a bar's track, or a line.
QFrame* AddBox(QWidget* parent, const QString& name, const QRect& pixels, const QColor& fill,
               bool bordered);

// A line from (x1, y1) to (x2, y2) in twips, horizontal or vertical, `width` pixels thick, in the
// text colour of the palette in use.
QFrame* AddLine(QWidget* parent, const QString& name, double x1, double y1, double x2, double y2,
                int width = 1);

}  // namespace vantor::platform
