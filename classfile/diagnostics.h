#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::classfile {

// One fault in a class file. A fault of a whole row has no column; one of the whole file has no
// line either.
struct Diagnostic {
  std::optional<long> line;  // the physical line the row starts on, the header being line 1
  std::string column;        // the column as the header names it
  std::string message;

  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// The faults found in one file. All are counted, the first kShown are kept, so that a tutor can
// fix a file in one go without a broken file of a million rows flooding the terminal.
class Diagnostics {
 public:
  static constexpr std::size_t kShown = 20;

  void Add(Diagnostic diagnostic);
  // A note printed once after the faults, such as an option that would have read the file.
  void AddNote(std::string note);

  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] std::size_t count() const { return count_; }
  [[nodiscard]] const std::vector<Diagnostic>& shown() const { return shown_; }

  // "FILE:LINE: COLUMN: message" lines for the faults kept, "FILE: N more errors" for the rest,
  // then the notes. Control characters from the file are shown as \xNN, so that a cell cannot
  // send escape sequences to the terminal.
  [[nodiscard]] std::string Format(std::string_view file) const;

 private:
  std::vector<Diagnostic> shown_;
  std::vector<std::string> notes_;
  std::size_t count_ = 0;
};

// Text read from a file or a scan as a terminal may safely show it: control characters become
// \xNN, so that a cell or a code cannot send escape sequences.
std::string Printable(std::string_view text);

}  // namespace vantor::classfile
