/*
 * Builds the PageToolkit the report drawers share: an offscreen toolkit and the page size chosen.
 */
#include "app/toolkit.h"

#include "platform/locale_paper.h"
#include "platform/offscreen_toolkit.h"

namespace vantor {
namespace {

// Letter when asked for, or when the locale uses it; A4 for any other Paper value.
QPageSize PageSizeOf(std::optional<Paper> paper) {
  return QPageSize(paper.value_or(platform::LocalePaper()) == Paper::Letter ? QPageSize::Letter
                                                                            : QPageSize::A4);
}

}  // namespace

PageToolkit::PageToolkit(std::optional<Paper> paper)
    : toolkit(platform::StartOffscreenToolkit("vantor-score")), paper(PageSizeOf(paper)) {}

}  // namespace vantor
