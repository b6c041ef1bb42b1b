// open(2), read(2) and close(2) of the files the console reads.
#include "console/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/files/file_faults.h"

bool OpenFileToRead(const std::string& path, int& fd, FileFailure& failure) {
  const int injected = TakeInjectedFailure(FileCall::OpenForReading);
  // Not blocking while it opens, so that a FIFO in place of the file cannot hang the open; no
  // link followed (the caller has resolved the one it accepts).
  constexpr int Flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
  fd = injected != 0 ? -1 : ::open(path.c_str(), Flags);
  if (fd < 0) {
    const int error = injected != 0 ? injected : errno;
    failure = {error, path, std::strerror(error)};
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fd = -1;
    const bool folder = S_ISDIR(info.st_mode);
    failure = {0, path, folder ? "a folder, not a file" : "not a regular file"};
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return true;
}

long ReadFileBytes(int fd, char* bytes, std::size_t size, int& error) {
  ssize_t got = 0;
  do {
    const int injected = TakeInjectedFailure(FileCall::Read);
    errno = injected;
    got = injected != 0 ? -1 : ::read(fd, bytes, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) error = errno;
  return static_cast<long>(got);
}

void CloseFileToRead(int fd) {
  if (fd >= 0) ::close(fd);
}
