// Replacing a whole file safely, for score files and the headless dumps alike: the new content
// goes to a temporary file in the target's folder, which is flushed to disk and renamed over the
// target, so the target is always the complete old or the complete new file. Nothing but that
// temporary is ever removed on a failure. A temporary left by a process that died mid-write is
// removed when the next write of the same target begins.
#pragma once

#include <string>
#include <string_view>

// A write in progress.
struct AtomicFile {
  int fd = -1;
  std::string target;  // the file that is replaced (a symbolic link given is followed)
  std::string temp;    // ".NAME.XXXXXX" beside it
  bool Open() const { return fd >= 0; }
};

// Why a step failed: the system's error number (0 when the system did not refuse, as for a
// target that is no regular file), the path it concerns and the reason in words.
struct FileFailure {
  int error = 0;
  std::string path;
  std::string reason;
  std::string Text() const { return path + ": " + reason; }
};

// Creates the temporary for `path`, with the mode of the file it replaces (or the mode a new
// file gets). Refuses a target that is not a regular file or that may not be written.
bool BeginAtomicFile(const std::string& path, AtomicFile& file, FileFailure& failure);
// Appends bytes to the temporary; on a failure the temporary is already dropped.
bool WriteAtomicFile(AtomicFile& file, std::string_view bytes, FileFailure& failure);
// Flushes the temporary to disk and renames it over the target; on a failure the temporary is
// dropped and the target is as it was.
bool CommitAtomicFile(AtomicFile& file, FileFailure& failure);
// Drops the temporary; the target stays as it was. Harmless on a file that is not open.
void AbandonAtomicFile(AtomicFile& file);

// The three steps for a content at hand.
bool ReplaceFile(const std::string& path, std::string_view bytes, FileFailure& failure);

// Whether `name` is the name of a temporary of a write of `target` (both without folders).
bool IsTemporaryOf(std::string_view name, std::string_view target);
