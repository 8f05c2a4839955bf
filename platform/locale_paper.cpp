/*
 * Only the US imperial measurement system gets Letter; metric and UK imperial locales get A4.
 */
#include "platform/locale_paper.h"

#include <QLocale>

namespace vantor::platform {

Paper LocalePaper() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter
                                                                            : Paper::A4;
}

}  // namespace vantor::platform
