// Fuzzes the rule that makes a report's file name from a student's id: whatever the id, the
// name is never empty, holds no '/', never starts with a dot, keeps to its length and is UTF-8.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/report_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString id = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                       static_cast<qsizetype>(size));
  vantor::platform::ReportNames names;
  // Twice, so that the suffix of a second claim is tried too.
  for (long long number : {1LL, 2LL}) {
    const QString name = names.Claim(id, number);
    const QByteArray utf8 = name.toUtf8();
    if (name.isEmpty() || name.contains('/') || name.startsWith('.') ||
        utf8.size() > vantor::platform::kMaxReportNameBytes ||
        QString::fromUtf8(utf8) != name || name.contains(QChar::ReplacementCharacter) ||
        name.contains(QChar(0))) {
      std::abort();
    }
  }
  return 0;
}
