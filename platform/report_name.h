#pragma once

#include <QSet>
#include <QString>

namespace vantor::platform {

// The longest report name, in bytes of UTF-8 before ".pdf", a "-2" suffix included.
inline constexpr int kMaxReportNameBytes = 100;

// The file name, without ".pdf", that an id gives: letters of any script with their marks,
// digits, '-', '_' and '.' are kept, a blank becomes '_', anything else is dropped, and so are
// leading dots; cut to kMaxReportNameBytes. Empty when nothing is left. Such a name can neither
// leave its folder nor hide in it.
QString ReportName(const QString& id);

// The names of one run's reports, each given once.
class ReportNames {
 public:
  // The name the next report with this id takes: ReportName(id), or the sheet's number where
  // that is empty, then "-2", "-3" and so on while a report of this run has it, case aside.
  QString Claim(const QString& id, long long sheet_number);

 private:
  QSet<QString> taken_;  // case-folded
};

}  // namespace vantor::platform
