#pragma once

#include <string>

namespace vantor::files {

// Every file that this process holds under a temporary name, and every folder it made for them,
// so that an interrupt (SIGINT, SIGTERM or SIGHUP) leaves none behind: a thread of its own takes
// the signal, removes them, and ends the process by the same signal.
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

// Creates a temporary file for the file `name` in `folder` (a descriptor of an open folder,
// which must stay open while the file is held), exclusively and never through a link. Its name
// says what it is and whose: ".NAME.vantor-PID-N.tmp". Throws FileError, naming `shown_as`,
// when it cannot.
TemporaryFile CreateTemporary(int folder, const std::string& name, const std::string& shown_as);

// Removes the temporaries in `folder` that a process left behind when it was killed outright:
// those of processes that have ended. Those of a live process, another run writing into the
// same folder, stay.
void RemoveStaleTemporaries(int folder);

// Renames the temporary to `name` in the same folder; it is the caller's file from then on.
// False, with errno set, when the rename failed; the temporary is then still held.
bool PublishTemporary(const TemporaryFile& file, const std::string& name);

// Removes the temporary.
void RemoveTemporary(const TemporaryFile& file);

// Creates the folder `path` for temporaries, known to the registry until KeepFolder or
// RemoveFolder, so that an interrupt removes it again when nothing else has come into it. False
// when it is there already; throws FileError, naming it, when it cannot be created.
bool CreateFolder(const std::string& path);

// The folder that CreateFolder made stays; the registry forgets it.
void KeepFolder(const std::string& path);

// Removes the folder that CreateFolder made, unless something is in it, and forgets it.
void RemoveFolder(const std::string& path);

}  // namespace vantor::files
