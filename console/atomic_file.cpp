// The temporary-and-rename write.
#include "console/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "console/file_faults.h"

namespace {

// mkostemp demands these six characters at the very end of the name and overwrites them with its
// own.
constexpr std::string_view TemporaryMark = "XXXXXX";

// Returns false so that a caller can record the failure and leave in one statement.
bool Fail(FileFailure& failure, int error, const std::string& path) {
  failure = FileFailure{error, path, std::strerror(error)};
  return false;
}

// Runs a system call unless a failure is injected for it; -1 with errno set when it fails.
template <typename Call>
long Checked(FileCall kind, Call call) {
  // An injected failure skips the real call altogether, so nothing on disk changes for it.
  if (const int injected = TakeInjectedFailure(kind); injected != 0) {
    errno = injected;
    return -1;
  }
  return static_cast<long>(call());
}

// "scores" gives ".", "/scores" gives "/" and "/var/scores" gives "/var".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write of `path` replaces: a symbolic link is followed, so the link stays a link.
bool ResolveTarget(const std::string& path, std::string& target, FileFailure& failure) {
  struct stat info {};
  // A path that does not exist yet is no error here: it is taken as it stands, so that a new file
  // can be made. A link whose file is missing does fail, in realpath.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return Fail(failure, errno, path);
  target = resolved;
  return true;
}

// The mask can only be read by setting it, hence the second call that puts it back. A mask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A fresh temporary beside `target`.
int CreateTemporary(const std::string& target, std::string& temp, FileFailure& failure) {
  // The temporary shares the target's folder because rename cannot cross file systems.
  temp = FolderOf(target) + "/." + NameOf(target) + "." + std::string(TemporaryMark);
  const int fd = static_cast<int>(
      Checked(FileCall::CreateTemporary, [&temp] { return ::mkostemp(temp.data(), O_CLOEXEC); }));
  if (fd < 0) Fail(failure, errno, FolderOf(target));
  return fd;
}

// Makes the rename itself durable; a failure here leaves the new file in place regardless.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The error comes in by value, so the close and unlink of the clean-up cannot change the code that
// is reported.
bool Drop(AtomicFile& file, FileFailure& failure, int error, const std::string& path) {
  AbandonAtomicFile(file);
  return Fail(failure, error, path);
}

}  // namespace

// On success `file` owns an open descriptor and a temporary, which CommitAtomicFile or
// AbandonAtomicFile must end. It is overwritten at the start without being closed, so it must not
// hold an unfinished write.
bool BeginAtomicFile(const std::string& path, AtomicFile& file, FileFailure& failure) {
  file = AtomicFile{};
  std::string target;
  if (!ResolveTarget(path, target, failure)) return false;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    failure = FileFailure{0, path, S_ISDIR(old.st_mode) ? "a folder, not a file" : "not a regular file"};
    return false;
  }
  // A rename needs write access to the folder only, so without this check a read-only file would
  // be replaced.
  if (exists && ::access(target.c_str(), W_OK) != 0) return Fail(failure, errno, path);
  std::string temp;
  const int fd = CreateTemporary(target, temp, failure);
  if (fd < 0) return false;
  // Filled in before the mode is changed, so that Drop can find the temporary to remove.
  file = AtomicFile{fd, target, temp};
  // mkostemp creates the file as 0600; the replacement takes over the old file's permission bits
  // instead.
  const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();
  if (Checked(FileCall::ChangeMode, [fd, mode] { return ::fchmod(fd, mode); }) != 0) {
    return Drop(file, failure, errno, temp);
  }
  return true;
}

// May be called repeatedly to append. A short write continues where it stopped: if 60 of 100 bytes
// went out, the next call sends 40 from offset 60. Empty input succeeds without a write.
bool WriteAtomicFile(AtomicFile& file, std::string_view bytes, FileFailure& failure) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long wrote = Checked(FileCall::Write, [&file, &bytes, done] {
      return ::write(file.fd, bytes.data() + done, bytes.size() - done);
    });
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return Drop(file, failure, errno, file.target);
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The flush must precede the rename; otherwise a crash could leave the target's name on incomplete
// content.
bool CommitAtomicFile(AtomicFile& file, FileFailure& failure) {
  if (Checked(FileCall::Sync, [&file] { return ::fsync(file.fd); }) != 0) {
    return Drop(file, failure, errno, file.target);
  }
  if (Checked(FileCall::Rename,
              [&file] { return ::rename(file.temp.c_str(), file.target.c_str()); }) != 0) {
    return Drop(file, failure, errno, file.target);
  }
  // The content was flushed to disk before the rename; closing can no longer lose any of it.
  ::close(file.fd);
  SyncFolder(FolderOf(file.target));
  file = AtomicFile{};
  return true;
}

// Removes only the temporary; the target keeps its old content.
void AbandonAtomicFile(AtomicFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  if (!file.temp.empty()) ::unlink(file.temp.c_str());
  file = AtomicFile{};
}

// The first failing step stops the chain and has already cleaned up after itself, so no abandon is
// needed here.
bool ReplaceFile(const std::string& path, std::string_view bytes, FileFailure& failure) {
  AtomicFile file;
  return BeginAtomicFile(path, file, failure) && WriteAtomicFile(file, bytes, failure) &&
         CommitAtomicFile(file, failure);
}
