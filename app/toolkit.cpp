#include "app/toolkit.h"

#include <QLocale>

#include "platform/offscreen_toolkit.h"

namespace vantor {
namespace {

QPageSize PageSizeOf(std::optional<cli::Paper> paper) {
  if (!paper) {
    paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? cli::Paper::Letter
                                                                             : cli::Paper::A4;
  }
  return QPageSize(*paper == cli::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

PageToolkit::PageToolkit(std::optional<cli::Paper> paper)
    : toolkit(platform::StartOffscreenToolkit("vantor-score")), paper(PageSizeOf(paper)) {}

}  // namespace vantor
