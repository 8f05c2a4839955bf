#pragma once

#include <QPageSize>
#include <optional>

#include "cli/report_pages.h"

namespace vantor {

// `paper`, or the one the system's locale measures in.
QPageSize PageSizeOf(std::optional<cli::Paper> paper);

}  // namespace vantor
