#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace vantor::platform {

// The longest report name, in bytes of UTF-8 before ".pdf", a "-2" suffix included.
inline constexpr int kMaxReportNameBytes = 100;

// The file name, without ".pdf", that an id gives: letters of any script with their marks,
// digits, '-', '_' and '.' are kept, a blank becomes '_', anything else is dropped, and so are
// leading dots; cut to kMaxReportNameBytes. Empty when nothing is left.
QString ReportName(const QString& id);

// One run's reports in one folder. Every report is held in a hidden temporary file until
// Publish renames them all to their names, so a run that fails leaves no report, and a file of
// the same name from an earlier run is replaced whole. A name can neither leave the folder nor
// follow a link planted there: a link under a report's name is replaced, not written through.
class ReportFolder {
 public:
  // Opens the folder, creating it when missing; nullptr with `error` set when it cannot.
  static std::unique_ptr<ReportFolder> Open(const QString& path, QString& error);
  // Removes whatever was held and not published, and the folder if this run made it for nothing.
  ~ReportFolder();
  ReportFolder(const ReportFolder&) = delete;
  ReportFolder& operator=(const ReportFolder&) = delete;

  // The name the next report with this id takes: ReportName(id), or the sheet's number where
  // that is empty, then "-2", "-3" and so on while a report of this run has it, case aside.
  QString Claim(const QString& id, long long sheet_number);

  // Holds `pdf` for the report called `name` (from Claim). False, with `error`, when the
  // folder could not take it.
  bool Hold(const QString& name, const QByteArray& pdf, QString& error);

  // Gives every held report its name. False, with `error`, when one could not be placed.
  bool Publish(QString& error);

 private:
  ReportFolder(QString path, int descriptor, bool created);
  QString Describe(const std::string& file, int error_number) const;

  QString path_;
  int descriptor_;
  bool created_;
  QSet<QString> taken_;  // case-folded names of this run
  struct Held {
    std::string temporary;
    std::string name;
  };
  std::vector<Held> held_;
  long long next_temporary_ = 0;
};

}  // namespace vantor::platform
