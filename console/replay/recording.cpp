// Writing and reading the recording's text lines.
#include "console/replay/recording.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <utility>

#include "console/files/file_names.h"
#include "console/host_support/shown_text.h"

namespace {

// Converts a recording to and from its line-based text. The writers each return finished lines,
// and the reader takes bytes in pieces of any size: Add cuts them into lines, Line sends each one
// to the header, file or tick parser, and Finish settles an unended last line, sorts by tick and
// hands the result over. The first four lines are known by their position, the later ones by their
// words. The writers and parsers must agree on word order and on lower-case hex, so a change to
// one needs the same change in the other.
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // Where char is signed, a byte of 0x80 or more would be negative and index outside the digits
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Takes only lower-case digits, in pairs: "0d" gives 0 * 16 + 13 = 13. An empty text succeeds with
// no bytes. A bad digit fails after `bytes` has been cleared and perhaps partly filled, so its
// contents mean nothing on false.
bool FromHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = hex[k];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    bytes += static_cast<char>(value);
  }
  return true;
}

// Zeros pad the number to 16 digits because ReadChecksum refuses any other length.
std::string Checksum(std::uint64_t checksum) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, checksum);
  return text;
}

bool ReadChecksum(const std::string& word, std::uint64_t& checksum) {
  if (word.size() != 16) return false;
  std::string bytes;
  if (!FromHex(word, bytes)) return false;
  checksum = 0;
  // The first byte is the most significant: bytes 01 and 02 on their own would give 1 << 8 | 2 =
  // 258. The cast stops a byte of 0x80 or more from setting the higher bits through its sign.
  for (const char c : bytes) checksum = checksum << 8 | static_cast<unsigned char>(c);
  return true;
}

// Takes the next two words from the stream, so successive calls must name the settings in the
// order in which they were written.
bool ReadYesNo(std::istringstream& in, const char* name, bool& value) {
  std::string word;
  std::string answer;
  if (!(in >> word >> answer) || word != name || (answer != "yes" && answer != "no")) return false;
  value = answer == "yes";
  return true;
}

bool ReadStart(const std::string& text, RecordedStart& start) {
  int hour = 0;
  int minute = 0;
  int second = 0;
  long micros = 0;
  char tail = 0;
  // Exactly seven conversions means the line ended after the microseconds; any further character
  // fills `tail` and makes it eight.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%6ld%c", &start.year, &start.month,
                  &start.day, &hour, &minute, &second, &micros, &tail) != 7) {
    return false;
  }
  if (start.month < 1 || start.month > 12 || start.day < 1 || start.day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || micros < 0) {
    return false;
  }
  // The 64-bit factor is needed: 12:00:00 is 43200 seconds, or 43200000000 microseconds, which
  // does not fit in 32 bits.
  start.sinceMidnight_us = ((hour * 60 + minute) * 60 + second) * std::int64_t{1000000} + micros;
  return true;
}

// One line of the header; false when it is not what that line must be.
bool ReadHeaderLine(int number, const std::string& line, Recording& recording) {
  std::istringstream in(line);
  std::string word;
  switch (number) {
    case 1: {
      std::string of;
      // Extraction stops at white space, so the program name and the version must each be a single
      // word.
      return in >> word >> of >> recording.program >> recording.version && word == "recording" &&
             of == "of";
    }
    case 2:
      return line.rfind("start ", 0) == 0 && ReadStart(line.substr(6), recording.start);
    case 3: {
      RecordedDisplay& display = recording.display;
      return in >> word && word == "display" && ReadYesNo(in, "text-40", display.text40) &&
             ReadYesNo(in, "text-80", display.text80) &&
             ReadYesNo(in, "palette", display.palette) &&
             ReadYesNo(in, "graphics", display.graphics);
    }
    // Line calls this only for numbers 1 to 4, so this case is the fourth line. An interval of
    // zero or less is refused.
    default: {
      std::string every;
      std::string ticks;
      return in >> word >> every >> recording.checkEveryTicks >> ticks && word == "checks" &&
             every == "every" && ticks == "ticks" && recording.checkEveryTicks > 0;
    }
  }
}

bool ReadFileLine(std::istringstream& in, Recording& recording) {
  RecordedFile file;
  std::string bytes;
  if (!(in >> file.name)) return false;
  // An empty file is written as no hex at all.
  in >> bytes;
  // "none" cannot be confused with contents, since "n" is not a hex digit. With no word after the
  // name, `bytes` stays empty and the file counts as present with zero length.
  file.present = bytes != "none";
  if (file.present && !FromHex(bytes, file.bytes)) return false;
  recording.files.push_back(file);
  return true;
}

bool ReadTickLine(std::istringstream& in, Recording& recording) {
  std::int64_t tick = 0;
  std::string kind;
  if (!(in >> tick >> kind) || tick < 0) return false;
  std::string word;
  if (kind == "key") {
    RecordedKey key{tick, {}};
    // A key is one or two bytes: 0d and 0048 pass, 004800 does not.
    if (!(in >> word) || !FromHex(word, key.text) || key.text.empty() || key.text.size() > 2) {
      return false;
    }
    recording.keys.push_back(key);
    return true;
  }
  if (kind == "screen") {
    RecordedScreen screen{tick, 0};
    if (!(in >> word) || !ReadChecksum(word, screen.checksum)) return false;
    recording.screens.push_back(screen);
    return true;
  }
  if (kind == "end") {
    // The end is filled in place before the rest of the line is checked, so a bad line leaves it
    // changed. Finish therefore saves it and puts it back.
    RecordedEnd& end = recording.end;
    end.known = true;
    end.tick = tick;
    if (!(in >> end.waitsInTick >> word) || end.waitsInTick < 0) return false;
    end.finished = word == "finished";
    if (end.finished) {
      std::string checksum;
      return in >> checksum && ReadChecksum(checksum, end.checksum);
    }
    return word == "stopped";
  }
  return false;
}

}  // namespace

std::string RecordingHeader(const Recording& recording) {
  const RecordedStart& start = recording.start;
  // Splits the time of day: 45296000007 microseconds are 45296 whole seconds, written as
  // 12:34:56.000007.
  const std::int64_t seconds = start.sinceMidnight_us / 1000000;
  char startLine[96];
  std::snprintf(startLine, sizeof startLine, "start %04d-%02d-%02d %02d:%02d:%02d.%06d\n",
                start.year, start.month, start.day, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                static_cast<int>(start.sinceMidnight_us % 1000000));
  auto yesNo = [](bool value) { return value ? "yes" : "no"; };
  const RecordedDisplay& display = recording.display;
  std::string header = "recording of " + recording.program + " " + recording.version + "\n";
  header += startLine;
  header += std::string("display text-40 ") + yesNo(display.text40) + " text-80 " +
            yesNo(display.text80) + " palette " + yesNo(display.palette) + " graphics " +
            yesNo(display.graphics) + "\n";
  header += "checks every " + std::to_string(recording.checkEveryTicks) + " ticks\n";
  for (const RecordedFile& file : recording.files) {
    header += "file " + file.name + " " + (file.present ? Hex(file.bytes) : "none") + "\n";
  }
  return header;
}

std::string KeyLine(const RecordedKey& key) {
  return std::to_string(key.tick) + " key " + Hex(key.text) + "\n";
}

std::string ScreenLine(const RecordedScreen& screen) {
  return std::to_string(screen.tick) + " screen " + Checksum(screen.checksum) + "\n";
}

std::string EndLine(const RecordedEnd& end) {
  std::string line = std::to_string(end.tick) + " end " + std::to_string(end.waitsInTick);
  return line + (end.finished ? " finished " + Checksum(end.checksum) : " stopped") + "\n";
}

// Each line is counted, blank lines and comments too, so the number in an error matches the line
// in the file. A carriage return before the line end is dropped, which lets files with CRLF
// endings read the same.
bool RecordingReader::Line(std::string_view text, std::string& error) {
  std::string line(text);
  ++number_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  bool good = false;
  if (number_ <= 4) {
    // No comment or blank line may stand among the first four lines, because each is parsed by its
    // number alone.
    good = ReadHeaderLine(number_, line, recording_);
  } else if (line.empty() || line[0] == '#') {
    // Tested before the check for the end, so blank lines and comments may still follow it.
    good = true;
  } else if (recording_.end.known) {
    good = false;  // nothing follows the end
  } else if (line.rfind("file ", 0) == 0) {
    std::istringstream in(line.substr(5));
    if (!ReadFileLine(in, recording_)) {
      // The name is checked only after the entry has been added, so a refused name is still the
      // last of the files. That branch returns at once to keep its own message from being replaced
      // by the general one below.
      good = false;
    } else if (!AcceptableFileName(recording_.files.back().name)) {
      error = "line " + std::to_string(number_) + " names the file \"" +
              ShownText(recording_.files.back().name) +
              "\": a recording holds files by their plain names, never a path";
      return false;
    } else {
      good = true;
    }
  } else {
    std::istringstream in(line);
    good = ReadTickLine(in, recording_);
  }
  if (!good) {
    error = number_ == 1
                ? "not a recording"
                : "line " + std::to_string(number_) + " is not understood: " + ShownText(line);
  }
  return good;
}

// A piece may stop anywhere: "ab\ncd" followed by "e\n" gives the lines "ab" and "cde". On a fault
// the erase is skipped, so lines already read stay in `pending_` and another Add would read them
// again.
bool RecordingReader::Add(std::string_view bytes, std::string& error) {
  pending_ += bytes;
  std::size_t from = 0;
  for (std::size_t end; (end = pending_.find('\n', from)) != std::string::npos; from = end + 1) {
    if (!Line(std::string_view(pending_).substr(from, end - from), error)) return false;
  }
  pending_.erase(0, from);
  return true;
}

bool RecordingReader::Finish(Recording& recording, std::string& error) {
  // A tail that belongs to the header must read properly, as there is no recording without those
  // four lines.
  if (!pending_.empty() && number_ < 4) {
    if (!Line(pending_, error)) return false;
  } else if (!pending_.empty()) {
    // A last line cut short is dropped, unless it reads whole (an editor left off the line end).
    // A line adds at most one key, screen or file, or the end.
    const std::size_t keys = recording_.keys.size();
    const std::size_t screens = recording_.screens.size();
    const std::size_t files = recording_.files.size();
    const RecordedEnd end = recording_.end;
    if (std::string ignored; !Line(pending_, ignored)) {
      // Going back to the saved sizes removes an entry that was added before its line was refused,
      // such as a file with an unacceptable name.
      recording_.keys.resize(keys);
      recording_.screens.resize(screens);
      recording_.files.resize(files);
      recording_.end = end;
    }
  }
  pending_.clear();
  // Line has counted the tail by now, so a fourth line without its line end is enough.
  if (number_ < 4) {
    error = number_ == 0 ? "not a recording" : "the recording is cut short in its first lines";
    return false;
  }
  auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
  std::stable_sort(recording_.keys.begin(), recording_.keys.end(), byTick);
  std::stable_sort(recording_.screens.begin(), recording_.screens.end(), byTick);
  recording = std::move(recording_);
  // A moved-from object has no dependable contents, so a fresh one is assigned; with the count at
  // zero the reader can then take another recording.
  recording_ = Recording{};
  number_ = 0;
  return true;
}

bool ParseRecording(std::string_view text, Recording& recording, std::string& error) {
  RecordingReader reader;
  // A failed Add skips Finish, which leaves `recording` untouched and keeps the error.
  return reader.Add(text, error) && reader.Finish(recording, error);
}

std::string TickTime(std::int64_t tick) {
  // Tenths of a second, rounded: 182 ticks make 100 tenths. Split first, so that no product
  // runs over for any tick.
  const std::int64_t whole = tick < 0 ? 0 : tick;
  // Adding 91, half of 182, rounds to the nearest tenth. For tick 3371: 18 * 100 + (95 * 100 + 91)
  // / 182 = 1800 + 52 = 1852 tenths, shown as 3:05.2.
  const std::int64_t tenths = whole / 182 * 100 + (whole % 182 * 100 + 91) / 182;
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ".%" PRId64, tenths / 600,
                tenths % 600 / 10, tenths % 10);
  return text;
}
