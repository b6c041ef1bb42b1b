// A recording file read a piece at a time: never more than one piece and the line at hand in
// memory besides what the recording holds, and nothing read at all from what is no file.
#include "console/replay/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t PieceBytes = 64 * 1024;

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something other";
}

// Streams the open file `fd` into `reader`; false with `error` at a read error, a line not
// understood or a file past the limit (even one that grows while it is read).
bool ReadPieces(int fd, const std::string& path, RecordingReader& reader, std::string& error) {
  char piece[PieceBytes];
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read the recording " + path + ": " + std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    total += static_cast<std::size_t>(got);
    if (total > RecordingLimitBytes) {
      error = "the recording " + path + " is longer than " +
              std::to_string(RecordingLimitBytes >> 20) + " MiB";
      return false;
    }
    if (!reader.Add({piece, static_cast<std::size_t>(got)}, error)) {
      error.insert(0, "recording " + path + ": ");
      return false;
    }
  }
}

}  // namespace

bool ReadRecordingFile(const std::string& path, Recording& recording, std::string& error) {
  // Without blocking: a named pipe must not hold the start up waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  RecordingReader reader;
  bool read = false;
  if (::fstat(fd, &info) != 0) {
    error = "cannot read the recording " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "the recording " + path + " is " + KindOf(info.st_mode) + ", not a file";
  } else {
    read = ReadPieces(fd, path, reader, error);
  }
  ::close(fd);
  if (read && !reader.Finish(recording, error)) {
    error = "recording " + path + ": " + error;
    return false;
  }
  return read;
}
