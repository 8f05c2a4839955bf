#pragma once

#include <QGuiApplication>
#include <QPageSize>
#include <memory>
#include <optional>

#include "cli/report_pages.h"

namespace vantor {

// The window toolkit on the offscreen platform, for a program without a display; none when the
// run has started it already (for its reports, say). Qt's own remarks (a missing runtime
// folder, say) are no business of a command-line user's; its faults still show.
std::unique_ptr<QGuiApplication> StartToolkit();

// `paper`, or the one the system's locale measures in.
QPageSize PageSizeOf(std::optional<cli::Paper> paper);

}  // namespace vantor
