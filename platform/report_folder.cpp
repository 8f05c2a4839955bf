/*
 * Turns sheet ids into report names and stores one run's PDFs in a folder. Open makes or opens the
 * folder and keeps a descriptor to it. Claim hands out names that are unique within the run,
 * ignoring case. Hold writes each PDF through that descriptor into a hidden temporary file, and
 * Publish renames every held file to its name. The destructor unlinks the temporaries still held
 * and removes the folder when this run made it and nothing was published.
 */
#include "platform/report_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  // Works on whole code points, so a surrogate pair is never split, and keep only moves when the
  // next code point is not a mark. For "e" plus a combining acute with bytes 2: "e" uses 1 byte
  // but is followed by a mark, the accent brings used to 3, so the result is empty.
  const QList<uint> characters = name.toUcs4();
  qsizetype used = 0;
  qsizetype keep = 0;
  for (qsizetype i = 0; i < characters.size(); ++i) {
    used += QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1).toUtf8().size();
    if (used > bytes) break;
    if (i + 1 == characters.size() || !IsMark(characters[i + 1])) keep = i + 1;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data()), keep);
}

bool WriteAll(int descriptor, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, static_cast<std::size_t>(left));
    // An interrupted write is retried, and a short write carries on from where it stopped. A write
    // of zero bytes counts as failure, so the loop cannot spin.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace

QString ReportName(const QString& id) {
  QString name;
  bool after_kept_letter = false;
  for (const char32_t c : id.normalized(QString::NormalizationForm_C).toUcs4()) {
    // A mark is kept only straight after a kept letter or mark, so it cannot ride on a digit or a
    // dropped character. Example: ".. x/y" gives ".._xy", which then loses its leading dots to
    // become "_xy".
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

std::unique_ptr<ReportFolder> ReportFolder::Open(const QString& path, QString& error) {
  const QByteArray native = path.toLocal8Bit();
  // An existing path is accepted here; if it is not a folder, the O_DIRECTORY open below fails.
  // created records whether this run made the folder, so only such a folder is ever removed.
  const bool created = ::mkdir(native.constData(), 0777) == 0;
  if (!created && errno != EEXIST) {
    error = QString("%1: cannot create the folder: %2").arg(path, std::strerror(errno));
    return nullptr;
  }
  const int descriptor = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    error = QString("%1: cannot open the folder: %2").arg(path, std::strerror(errno));
    if (created) ::rmdir(native.constData());
    return nullptr;
  }
  return std::unique_ptr<ReportFolder>(new ReportFolder(path, descriptor, created));
}

ReportFolder::ReportFolder(QString path, int descriptor, bool created)
    : path_(std::move(path)), descriptor_(descriptor), created_(created) {}

ReportFolder::~ReportFolder() {
  for (const Held& held : held_) ::unlinkat(descriptor_, held.temporary.c_str(), 0);
  ::close(descriptor_);
  // Fails, as it should, when the folder holds anything.
  if (created_) ::rmdir(path_.toLocal8Bit().constData());
}

QString ReportFolder::Claim(const QString& id, long long sheet_number) {
  QString base = ReportName(id);
  if (base.isEmpty()) base = QString::number(sheet_number);
  QString name = base;
  for (int n = 2; taken_.contains(name.toCaseFolded()); ++n) {
    const QString suffix = QString("-%1").arg(n);
    // The base is cut so that base and suffix together fit: a 100-byte base with "-2" keeps 98
    // bytes.
    name = CutToBytes(base, kMaxReportNameBytes - suffix.toUtf8().size()) + suffix;
  }
  taken_.insert(name.toCaseFolded());
  return name;
}

bool ReportFolder::Hold(const QString& name, const QByteArray& pdf, QString& error) {
  // A leading dot keeps the temporaries apart from every report name.
  std::string temporary;
  int file = -1;
  do {
    temporary = ".vantor-" + std::to_string(::getpid()) + "-" + std::to_string(next_temporary_++);
    file = ::openat(descriptor_, temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (file < 0 && errno == EEXIST);
  if (file < 0) {
    error = Describe(temporary, errno);
    return false;
  }
  // Recorded before writing, so a file whose write fails is still unlinked by the destructor.
  held_.push_back({temporary, (name + ".pdf").toStdString()});
  const bool written = WriteAll(file, pdf);
  const int write_error = errno;
  if (::close(file) != 0 || !written) {
    error = Describe(held_.back().name, written ? errno : write_error);
    return false;
  }
  return true;
}

bool ReportFolder::Publish(QString& error) {
  // A folder under a report's name would stop the run half-way: find it before renaming any.
  for (const Held& held : held_) {
    struct stat status {};
    if (::fstatat(descriptor_, held.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
      error = Describe(held.name, EISDIR);
      return false;
    }
  }
  for (auto held = held_.begin(); held != held_.end(); ++held) {
    if (::renameat(descriptor_, held->temporary.c_str(), descriptor_, held->name.c_str()) != 0) {
      error = Describe(held->name, errno);
      held_.erase(held_.begin(), held);
      return false;
    }
  }
  held_.clear();
  created_ = false;
  return true;
}

QString ReportFolder::Describe(const std::string& file, int error_number) const {
  return QString("%1/%2: %3")
      .arg(path_, QString::fromStdString(file), QString::fromLocal8Bit(std::strerror(error_number)));
}

}  // namespace vantor::platform
