// Sequential text files on one channel: CRLF lines in the plain or the quoted style, items read
// back one at a time. Writing goes through an atomic file (console/files/atomic_file.h) that
// replaces the old one only when the channel is closed, so a failed or interrupted write never
// damages a score file.
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/files/atomic_file.h"
#include "console/files/file_names.h"
#include "console/files/file_reading.h"
#include "console/private/runtime.h"

namespace {

// The longest stretch one ReadItem may consume (blanks, item and separator together); a longer
// one is refused rather than buffered.
constexpr std::size_t LongestItem = 4096;
// The most SkipRestOfLine passes over: a file with no line end in it (a huge sparse file of
// zeros) ends the reading instead of being read to its end.
constexpr std::size_t LongestSkip = 65536;

constexpr int EndOfFile = -1;
constexpr int Unreadable = -2;  // a read error or a byte no text file holds; see `broken`

struct Channel {
  bool open = false;
  FileMode mode = FileMode::Reading;
  std::string path;
  int fd = -1;     // reading
  AtomicFile out;  // writing: replaces `path` on close
  // A failure after which the channel only reports that failure until it is closed.
  Status broken = Status::Ok;
  std::string brokenDetail;
  std::array<char, 4096> buffer{};
  std::size_t begin = 0;
  std::size_t end = 0;
  bool atEnd = false;
  bool itemEndedLine = false;  // the last item read was followed by a line end or the end
  bool atLineStart = true;     // nothing of the current line has been read yet
};

Channel channel;
std::string fileFolder;
std::string linkRefusal;  // why the last OpenFile refused a symbolic link, or empty

std::string PathOf(std::string_view name) {
  if (fileFolder.empty()) return std::string(name);
  std::string path = fileFolder;
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

Status StatusOfErrno(int error, FileMode mode) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return mode == FileMode::Reading ? Status::FileNotFound : Status::PathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:  // a symbolic link that is not followed
      return Status::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Status::DiskFull;
    case EISDIR:
      return Status::PathFileAccessError;
    case ENAMETOOLONG:
      return Status::BadFileName;
    default:
      return Status::DeviceIOError;
  }
}

std::string Detail(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

void CloseDescriptor() {
  CloseFileToRead(channel.fd);
  channel.fd = -1;
}

// Drops a half-written temporary file; the old file keeps its contents.
void DiscardTemporary() { AbandonAtomicFile(channel.out); }

Status StatusOfFailure(const FileFailure& failure) {
  return failure.error == 0 ? Status::PathFileAccessError
                            : StatusOfErrno(failure.error, FileMode::Writing);
}

Status Break(Status status, std::string detail) {
  channel.broken = status;
  channel.brokenDetail = std::move(detail);
  return Fail(status, channel.brokenDetail);
}

// ---- Reading ---------------------------------------------------------------------------------

bool TextByte(unsigned char c) { return c >= 32 || c == '\t' || c == '\n' || c == '\r'; }

// Refills the buffer once it is used up; false with the channel broken on a read error.
bool Fill() {
  if (channel.begin < channel.end || channel.atEnd) return true;
  int error = 0;
  const long got = ReadFileBytes(channel.fd, channel.buffer.data(), channel.buffer.size(), error);
  if (got < 0) {
    // The system's failure, not the file's content: callers tell the two apart.
    channel.broken = Status::DiskMediaError;
    channel.brokenDetail = Detail(channel.path, error);
    return false;
  }
  channel.begin = 0;
  channel.end = static_cast<std::size_t>(got);
  channel.atEnd = got == 0;
  return true;
}

// The next byte without taking it: EndOfFile (also at a Ctrl+Z, the old end-of-text mark), or
// Unreadable with the channel broken.
int RawPeek() {
  if (!Fill()) return Unreadable;
  if (channel.begin == channel.end) return EndOfFile;
  const auto c = static_cast<unsigned char>(channel.buffer[channel.begin]);
  if (c == 26) {
    channel.atEnd = true;
    channel.begin = channel.end;
    return EndOfFile;
  }
  return c;
}

// RawPeek, and a byte no text file holds breaks the channel too.
int Peek() {
  const int c = RawPeek();
  if (c >= 0 && !TextByte(static_cast<unsigned char>(c))) {
    channel.broken = Status::DeviceIOError;
    channel.brokenDetail = channel.path + ": not a text file";
    return Unreadable;
  }
  return c;
}

// Takes the byte Peek showed; false with the channel broken when the item grows too long.
bool Take(std::size_t& used) {
  if (++used > LongestItem) {
    channel.broken = Status::DeviceIOError;
    channel.brokenDetail =
        channel.path + ": an item longer than " + std::to_string(LongestItem) + " characters";
    return false;
  }
  ++channel.begin;
  return true;
}

bool Blank(int c) { return c == ' ' || c == '\t'; }
bool LineEndByte(int c) { return c == '\r' || c == '\n'; }

// Skips blanks and line ends; returns the first byte of the item (or EndOfFile, Unreadable).
int SkipToItem(std::size_t& used) {
  for (;;) {
    const int c = Peek();
    if (!Blank(c) && !LineEndByte(c)) return c;
    if (!Take(used)) return Unreadable;
  }
}

// After an item: blanks, then one comma or one line end. A fault met here is left for the next
// read to report; the item itself was whole.
void SkipSeparator(std::size_t& used) {
  channel.itemEndedLine = false;
  int c = Peek();
  while (Blank(c)) {
    if (!Take(used)) return;
    c = Peek();
  }
  channel.itemEndedLine = c == EndOfFile || LineEndByte(c);
  channel.atLineStart = channel.itemEndedLine;
  if (c != ',' && !LineEndByte(c)) return;
  if (!Take(used) || c != '\r') return;
  if (Peek() == '\n') Take(used);  // CR LF is one line end
}

// Collects bytes until `stop` says a byte ends the item; false when the channel broke.
template <typename Stop>
bool Collect(std::string& item, std::size_t& used, Stop stop) {
  for (;;) {
    const int c = Peek();
    if (c == Unreadable) return false;
    if (c == EndOfFile || stop(c)) return true;
    item += static_cast<char>(c);
    if (!Take(used)) return false;
  }
}

Status ReadingProblem() {
  if (!channel.open) return Fail(Status::BadFileNumber, "no file is open");
  if (channel.mode != FileMode::Reading) {
    return Fail(Status::BadFileMode, channel.path + " is open for writing");
  }
  if (channel.broken != Status::Ok) return Fail(channel.broken, channel.brokenDetail);
  return Status::Ok;
}

// Reads the raw text of the next item; `quotedText` allows an item in double quotes.
Status ReadRawItem(std::string& item, bool quotedText) {
  if (const Status problem = ReadingProblem(); Failed(problem)) return problem;
  channel.itemEndedLine = false;
  channel.atLineStart = false;
  std::size_t used = 0;
  const int first = SkipToItem(used);
  if (first == Unreadable) return Fail(channel.broken, channel.brokenDetail);
  if (first == EndOfFile) return Fail(Status::InputPastEnd, channel.path);
  bool whole = false;
  if (quotedText && first == '"') {
    whole = Take(used) && Collect(item, used, [](int c) { return c == '"' || LineEndByte(c); });
    if (whole && Peek() == '"') whole = Take(used);
  } else if (quotedText) {
    whole = Collect(item, used, [](int c) { return c == ',' || LineEndByte(c); });
  } else {
    whole = Collect(item, used, [](int c) { return c == ',' || Blank(c) || LineEndByte(c); });
  }
  if (!whole) return Fail(channel.broken, channel.brokenDetail);
  SkipSeparator(used);
  return Status::Ok;
}

// A decimal number: sign, digits with an optional point, an optional exponent (E or D).
bool ParseNumber(std::string text, double& value) {
  std::size_t k = 0;
  auto digits = [&text, &k]() {
    const std::size_t start = k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k - start;
  };
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  std::size_t mantissa = digits();
  if (k < text.size() && text[k] == '.') {
    ++k;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e' || text[k] == 'D' || text[k] == 'd')) {
    text[k] = 'E';
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (digits() == 0) return false;
  }
  if (k != text.size()) return false;
  value = std::strtod(text.c_str(), nullptr);
  return true;
}

// ---- Writing ---------------------------------------------------------------------------------

// Up to 7 significant digits, no 0 before the point of a fraction, an exponent for very large
// and very small magnitudes (1.234568E+07, 1E-05).
std::string NumberDigits(double magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", magnitude);
  std::string digits = text;
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return digits;
}

std::string ItemText(const FileItem& item, FileStyle style) {
  if (item.isText) {
    if (style == FileStyle::Plain) return item.text;
    std::string text = item.text;
    // A double quote inside would end the text early when read back; it is kept as an apostrophe.
    for (char& c : text) {
      if (c == '"') c = '\'';
    }
    return "\"" + text + "\"";
  }
  if (style == FileStyle::Plain) return PlainNumberText(item.number);
  return (item.number < 0 ? "-" : "") + NumberDigits(std::fabs(item.number));
}

Status RefusedLink(const FileFailure& failure) {
  linkRefusal = failure.reason;
  return Fail(StatusOfFailure(failure), failure.Text());
}

Status OpenForReading(const std::string& path) {
  std::string file;
  if (FileFailure failure; !FollowOwnLink(path, file, failure)) {
    return failure.notFollowed ? RefusedLink(failure)
                               : Fail(StatusOfFailure(failure), failure.Text());
  }
  FileFailure failure;
  if (!OpenFileToRead(file, channel.fd, failure)) {
    failure.path = path;  // named as the program asked for it
    const Status status = failure.error == 0 ? Status::PathFileAccessError
                                             : StatusOfErrno(failure.error, FileMode::Reading);
    return Fail(status, failure.Text());
  }
  return Status::Ok;
}

Status OpenForWriting(const std::string& path) {
  FileFailure failure;
  if (!BeginAtomicFile(path, channel.out, failure)) {
    return failure.notFollowed ? RefusedLink(failure)
                               : Fail(StatusOfFailure(failure), failure.Text());
  }
  return Status::Ok;
}

Status FinishWriting() {
  FileFailure failure;
  const bool done = CommitAtomicFile(channel.out, failure);
  channel = Channel{};
  if (!done) return Fail(StatusOfFailure(failure), failure.Text());
  return Status::Ok;
}

}  // namespace

void ResetFiles() {
  if (channel.open) DiscardTemporary();
  CloseDescriptor();
  channel = Channel{};
  fileFolder.clear();
  linkRefusal.clear();
}

void SetFileFolder(std::string_view folder) { fileFolder = std::string(folder); }

std::string PlainNumberText(double number) {
  return (number < 0 ? "-" : " ") + NumberDigits(std::fabs(number)) + " ";
}

Status OpenFile(std::string_view name, FileMode mode) {
  linkRefusal.clear();
  if (!AcceptableFileName(name)) {
    std::string quoted = "\"";
    quoted += name;
    quoted += '"';
    return Fail(Status::BadFileName, quoted);
  }
  if (channel.open) return Fail(Status::FileAlreadyOpen, channel.path);
  const std::string path = PathOf(name);
  const Status status = mode == FileMode::Reading ? OpenForReading(path) : OpenForWriting(path);
  if (Failed(status)) {
    channel = Channel{};
    return status;
  }
  channel.open = true;
  channel.mode = mode;
  channel.path = path;
  return Status::Ok;
}

Status WriteLine(std::initializer_list<FileItem> items, FileStyle style) {
  if (!channel.open) return Fail(Status::BadFileNumber, "no file is open");
  if (channel.mode != FileMode::Writing) {
    return Fail(Status::BadFileMode, channel.path + " is open for reading");
  }
  if (channel.broken != Status::Ok) return Fail(channel.broken, channel.brokenDetail);
  std::string line;
  for (const FileItem& item : items) {
    if (!item.isText && !std::isfinite(item.number)) {
      DiscardTemporary();
      return Break(Status::Overflow, channel.path + ": a number too large to write");
    }
    if (style == FileStyle::Quoted && !line.empty()) line += ',';
    line += ItemText(item, style);
  }
  line += "\r\n";
  if (FileFailure failure; !WriteAtomicFile(channel.out, line, failure)) {
    return Break(StatusOfFailure(failure), Detail(channel.path, failure.error));
  }
  return Status::Ok;
}

Status ReadItem(std::string& text) {
  std::string item;
  const Status status = ReadRawItem(item, true);
  if (Failed(status)) return status;
  text = item;
  return Status::Ok;
}

Status ReadItem(float& number) {
  std::string item;
  const Status status = ReadRawItem(item, false);
  if (Failed(status)) return status;
  double value = 0;
  if (!ParseNumber(item, value)) {
    return Fail(Status::TypeMismatch, channel.path + ": \"" + item + "\" is not a number");
  }
  if (std::fabs(value) > FLT_MAX) return Fail(Status::Overflow, channel.path + ": " + item);
  number = static_cast<float>(value);
  return Status::Ok;
}

bool LastItemEndedLine() { return channel.open && channel.itemEndedLine; }

Status SkipRestOfLine() {
  if (!channel.open) return Fail(Status::BadFileNumber, "no file is open");
  if (channel.mode != FileMode::Reading) {
    return Fail(Status::BadFileMode, channel.path + " is open for writing");
  }
  // Damaged content is passed over with the rest of its line; the system's failure is not.
  if (channel.broken == Status::DiskMediaError) return Fail(channel.broken, channel.brokenDetail);
  channel.broken = Status::Ok;
  channel.brokenDetail.clear();
  for (std::size_t passed = 0; !channel.atLineStart; ++passed) {
    const int c = RawPeek();
    if (c == Unreadable) return Fail(channel.broken, channel.brokenDetail);
    if (c == EndOfFile) return Status::Ok;
    if (passed == LongestSkip) {
      return Break(Status::DeviceIOError, channel.path + ": a line longer than " +
                                              std::to_string(LongestSkip) + " characters");
    }
    ++channel.begin;
    channel.atLineStart = LineEndByte(c);
    if (c == '\r' && RawPeek() == '\n') ++channel.begin;  // CR LF is one line end
  }
  return Status::Ok;
}

std::string LinkRefusal() { return linkRefusal; }

Status CloseFile() {
  if (!channel.open) return Status::Ok;
  if (channel.mode == FileMode::Reading || channel.broken != Status::Ok) {
    // A broken writing channel has already dropped its temporary file.
    CloseDescriptor();
    channel = Channel{};
    return Status::Ok;
  }
  return FinishWriting();
}
