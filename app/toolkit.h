#pragma once

#include <QGuiApplication>
#include <QPageSize>
#include <memory>
#include <optional>

#include "cli/report_pages.h"

namespace vantor {

// What the report module's drawers draw with: the window toolkit, started by the constructor on
// the calling thread (none when the run has it going already), and the paper, `paper` or else
// the one the system's locale measures in. A drawer holds it first, so that the toolkit goes
// last, once every page is drawn, and takes the fonts it loaded with it.
struct PageToolkit {
  explicit PageToolkit(std::optional<Paper> paper);

  std::unique_ptr<QGuiApplication> toolkit;
  QPageSize paper;
};

}  // namespace vantor
