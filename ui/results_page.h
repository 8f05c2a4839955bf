#pragma once

#include <QPointF>

#include "core/evaluation.h"

class QPainter;

namespace vantor {

// Paints the results table of `results` as the results window lays it out, at its physical size,
// with its top-left corner `origin_twips` from the painter's origin: black text and lines, white
// tracks in black borders, bars in their rows' colours. Sizes follow the resolution of the
// painter's device and nothing else, so it draws the same on paper, in a PDF and in an image, on
// any thread.
void PaintResultsTable(QPainter& painter, const Evaluation& results, QPointF origin_twips = {});

}  // namespace vantor
