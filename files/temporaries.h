#pragma once

#include <string>

namespace vantor::files {

// Every file that this process holds under a temporary name, so that an interrupt (SIGINT,
// SIGTERM or SIGHUP) leaves none behind: a thread of its own takes the signal, removes them,
// and ends the process by the same signal.
//
// Call once at the start of main, before any other thread exists: the signals are then blocked
// in every thread but that one, which is what makes the clean-up safe.
void RemoveTemporariesOnSignals();

// A file created under a fresh temporary name in an open folder, and known to the registry
// until it is published or removed.
struct TemporaryFile {
  int folder = -1;
  std::string name;
  int descriptor = -1;
};

// Creates `stem` + a name unique to this process in `folder` (a descriptor of an open folder,
// which must stay open while the file is held), exclusively and never through a link. Throws
// FileError, naming `shown_as`, when it cannot.
TemporaryFile CreateTemporary(int folder, const std::string& stem, const std::string& shown_as);

// Renames the temporary to `name` in the same folder; it is the caller's file from then on.
// False, with errno set, when the rename failed; the temporary is then still held.
bool PublishTemporary(const TemporaryFile& file, const std::string& name);

// Removes the temporary.
void RemoveTemporary(const TemporaryFile& file);

}  // namespace vantor::files
