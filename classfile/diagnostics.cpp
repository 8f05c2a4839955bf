/*
 * Keeps a file's faults and renders them as terminal text. Add counts every fault but keeps only
 * the first kShown. AddNote keeps each distinct note once. Format writes the kept faults, then a
 * count of the rest, then the notes, passing the file name, column and message through Printable.
 */
#include "classfile/diagnostics.h"

#include <algorithm>
#include <cstdio>

namespace vantor::classfile {

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only bytes below 0x20 and 0x7F are escaped, so UTF-8 sequences stay whole; a tab becomes
    // \x09.
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

void Diagnostics::Add(Diagnostic diagnostic) {
  ++count_;
  if (shown_.size() < kShown) shown_.push_back(std::move(diagnostic));
}

void Diagnostics::AddNote(std::string note) {
  if (std::ranges::find(notes_, note) == notes_.end()) notes_.push_back(std::move(note));
}

std::string Diagnostics::Format(std::string_view file) const {
  const std::string name = Printable(file);
  std::string text;
  for (const Diagnostic& d : shown_) {
    text += name;
    if (d.line) text += ':' + std::to_string(*d.line);
    text += ": ";
    if (!d.column.empty()) text += Printable(d.column) + ": ";
    text += Printable(d.message) + '\n';
  }
  // Add raises count_ for every fault, kept or not, so it is never below shown_.size(); 25 faults
  // give 20 lines and then "5 more errors".
  if (const std::size_t more = count_ - shown_.size(); more > 0) {
    text += name + ": " + std::to_string(more) + (more == 1 ? " more error\n" : " more errors\n");
  }
  for (const std::string& note : notes_) text += name + ": " + note + '\n';
  return text;
}

}  // namespace vantor::classfile
