// Writing and reading the recording's text lines.
#include "console/replay/recording.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace {

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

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
  for (const char c : bytes) checksum = checksum << 8 | static_cast<unsigned char>(c);
  return true;
}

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
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%6ld%c", &start.year, &start.month,
                  &start.day, &hour, &minute, &second, &micros, &tail) != 7) {
    return false;
  }
  if (start.month < 1 || start.month > 12 || start.day < 1 || start.day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || micros < 0) {
    return false;
  }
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
  if (!(in >> file.name >> bytes)) return false;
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

bool ParseRecording(std::string_view text, Recording& recording, std::string& error) {
  recording = Recording{};
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool good = false;
    if (number <= 4) {
      good = ReadHeaderLine(number, line, recording);
    } else if (line.empty() || line[0] == '#') {
      good = true;
    } else if (recording.end.known) {
      good = false;  // nothing follows the end
    } else {
      std::istringstream in(line);
      good = line.rfind("file ", 0) == 0 ? (in.ignore(5), ReadFileLine(in, recording))
                                         : ReadTickLine(in, recording);
    }
    if (!good) {
      error = number == 1 ? "not a recording"
                          : "line " + std::to_string(number) + " is not understood: " + line;
      return false;
    }
  }
  if (number < 4) {
    error = "the recording is cut short in its first lines";
    return false;
  }
  auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
  std::stable_sort(recording.keys.begin(), recording.keys.end(), byTick);
  std::stable_sort(recording.screens.begin(), recording.screens.end(), byTick);
  return true;
}

std::string TickTime(std::int64_t tick) {
  const double seconds = static_cast<double>(tick) / 18.2;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%04.1f", static_cast<int>(seconds / 60),
                seconds - 60 * static_cast<int>(seconds / 60));
  return text;
}
