// Replacing a whole file safely, for score files and the headless dumps alike: the new content
// goes to a temporary file in the target's folder, which is flushed to disk and renamed over the
// target, so the target is always the complete old or the complete new file. Nothing but that
// temporary is ever removed on a failure. A temporary left by a process that died mid-write is
// removed when the next write of the same target begins.
//
// A score file may lie in a folder that others can write: every name made or replaced is one in
// the target's own folder, and a symbolic link is followed only when it is the player's own and
// names a file of theirs in that same folder (FollowOwnLink).
#pragma once

#include <string>
#include <string_view>

// A write in progress.
struct AtomicFile {
  int fd = -1;
  std::string target;  // the file that is replaced (an own link given is followed)
  std::string temp;    // ".NAME.XXXXXX" beside it
  bool Open() const { return fd >= 0; }
};

// Why a step failed: the system's error number (0 when the system did not refuse, as for a
// target that is no regular file), the path it concerns and the reason in words.
struct FileFailure {
  int error = 0;
  std::string path;
  std::string reason;
  bool notFollowed = false;  // a symbolic link refused by FollowOwnLink (error ELOOP)
  std::string Text() const { return path + ": " + reason; }
};

// The file that reading or replacing `path` uses: `path` itself when it is no symbolic link (or
// is missing); for a link of the effective user's own that names, by a bare name, a file of
// theirs in the same folder (or no file yet), that file. Any other link (another user's, one
// that leads out of the folder or to another link) is refused, so that nothing is ever read or
// written through it.
bool FollowOwnLink(const std::string& path, std::string& file, FileFailure& failure);

// Creates the temporary for `path`, with the mode of the file it replaces (or the mode a new
// file gets). Refuses a target that is not a regular file or that may not be written, and a
// link that FollowOwnLink refuses.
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
