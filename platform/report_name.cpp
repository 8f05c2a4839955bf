/*
 * Turns sheet ids into report file names and gives out each name once per run. ReportName filters
 * the normalized id one code point at a time, and CutToBytes trims the result to the byte limit.
 * ReportNames::Claim builds on ReportName and remembers every name it returns, in case-folded
 * form, so later claims can avoid them.
 */
#include "platform/report_name.h"

#include <QList>

namespace vantor::platform {
namespace {

bool Kept(char32_t c) {
  return QChar::isLetter(c) || QChar::isDigit(c) || c == '-' || c == '_' || c == '.';
}

bool IsMark(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// The longest start of `name` that fits `bytes` of UTF-8, cut between characters and never
// between a letter and its marks.
QString CutToBytes(const QString& name, qsizetype bytes) {
  const QList<uint> characters = name.toUcs4();
  qsizetype used = 0;
  qsizetype keep = 0;
  for (qsizetype i = 0; i < characters.size(); ++i) {
    used += QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1).toUtf8().size();
    if (used > bytes) break;
    // keep only moves past a code point whose successor is not a mark, so a letter and its accents
    // are kept or cut together.
    if (i + 1 == characters.size() || !IsMark(characters[i + 1])) keep = i + 1;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data()), keep);
}

}  // namespace

QString ReportName(const QString& id) {
  QString name;
  bool after_kept_letter = false;
  for (const char32_t c : id.normalized(QString::NormalizationForm_C).toUcs4()) {
    const bool keep = Kept(c) || (after_kept_letter && IsMark(c));
    if (keep) {
      name += QString::fromUcs4(&c, 1);
    } else if (QChar::isSpace(c)) {
      name += '_';
    }
    after_kept_letter = keep && (QChar::isLetter(c) || IsMark(c));
  }
  while (name.startsWith('.')) name.remove(0, 1);
  return CutToBytes(name, kMaxReportNameBytes);
}

QString ReportNames::Claim(const QString& id, long long sheet_number) {
  QString base = ReportName(id);
  if (base.isEmpty()) base = QString::number(sheet_number);
  QString name = base;
  for (int n = 2; taken_.contains(name.toCaseFolded()); ++n) {
    const QString suffix = QString("-%1").arg(n);
    // Each try cuts from the full base, so "-10" takes one more byte off than "-9".
    name = CutToBytes(base, kMaxReportNameBytes - suffix.toUtf8().size()) + suffix;
  }
  taken_.insert(name.toCaseFolded());
  return name;
}

}  // namespace vantor::platform
