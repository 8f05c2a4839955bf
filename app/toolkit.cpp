#include "app/toolkit.h"

#include <QLocale>


namespace vantor {

QPageSize PageSizeOf(std::optional<cli::Paper> paper) {
  if (!paper) {
    paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? cli::Paper::Letter
                                                                             : cli::Paper::A4;
  }
  return QPageSize(*paper == cli::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace vantor
