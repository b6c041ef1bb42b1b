// Turns a key script into the key texts ReadKey will hand out: a file read whole within a
// bound, or a stream read a piece at a time as the run needs its keys.
#include "console/headless/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/host/cp437.h"
#include "console/host_support/shown_text.h"
#include "console/host_support/virtual_clock.h"
#include "console/scan_codes.h"

namespace {

bool NamedKey(std::string_view name, std::string& key) {
  static const std::pair<std::string_view, int> ordinary[] = {
      {"Enter", 13}, {"Esc", 27}, {"Space", 32}, {"Tab", 9}, {"Backspace", 8}};
  for (const auto& [keyName, code] : ordinary) {
    if (name == keyName) {
      key = std::string(1, static_cast<char>(code));
      return true;
    }
  }
  for (const NamedScanCode& named : ScriptKeyNames) {
    if (name == named.name) {
      key = ExtendedKeyText(named.code);
      return true;
    }
  }
  return false;
}

// Decodes one UTF-8 character at `text[pos]`; returns its length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  return length;
}

// Appends each character of a UTF-8 text as a code page 437 key.
bool AppendTyped(std::string_view text, std::vector<ScriptStep>& steps) {
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, pos, cp);
    if (length == 0) return false;
    const int code = UnicodeToCp437(cp);
    if (code <= 0) return false;
    steps.push_back({std::string(1, static_cast<char>(code)), 0});
    pos += length;
  }
  return true;
}

const char* const NulText = "a NUL byte: a key script is text (is it a device such as /dev/zero?)";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

enum class Token { Taken, NeedMore, Bad, None };

// The steps of one token (or quoted text) that is whole within `script[pos..]`, blanks before it
// skipped; `atEnd` when nothing follows the text. `pos` moves past what was taken.
Token TakeToken(std::string_view script, bool atEnd, std::size_t& pos,
                std::vector<ScriptStep>& steps, std::string& error) {
  while (pos < script.size() && IsBlank(script[pos])) ++pos;
  if (pos == script.size()) return Token::None;
  if (script[pos] == '"' && pos + 1 == script.size() && !atEnd) return Token::NeedMore;
  std::size_t end = pos;
  if (script[pos] == '"' && pos + 1 < script.size() && !IsBlank(script[pos + 1])) {
    end = script.find('"', pos + 1);
    if (end == std::string_view::npos) {
      if (!atEnd) return Token::NeedMore;
      error = "unterminated quoted text";
      return Token::Bad;
    }
    if (!AppendTyped(script.substr(pos + 1, end - pos - 1), steps)) {
      error = "a character without a code page 437 form in a quoted text";
      return Token::Bad;
    }
    pos = end + 1;
    return Token::Taken;
  }
  while (end < script.size() && !IsBlank(script[end])) ++end;
  if (end == script.size() && !atEnd) return Token::NeedMore;
  const std::string_view token = script.substr(pos, end - pos);
  pos = end;
  std::string key;
  if (token.substr(0, 5) == "wait:") {
    char* stop = nullptr;
    const std::string number(token.substr(5));
    const double seconds = std::strtod(number.c_str(), &stop);
    if (number.empty() || *stop != '\0' || !(seconds >= 0) || seconds > 1e7) {
      error = "bad wait: " + ShownText(token);
      return Token::Bad;
    }
    steps.push_back({"", seconds});
  } else if (NamedKey(token, key)) {
    steps.push_back({key, 0});
  } else {
    char32_t cp = 0;
    if (DecodeUtf8(token, 0, cp) != token.size() || !AppendTyped(token, steps)) {
      error = "unknown key: " + ShownText(token);
      return Token::Bad;
    }
  }
  return Token::Taken;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>& steps, std::string& error) {
  // A NUL byte ends the text where it stands, as it ends a stream: a bad token before it counts
  // first, and the token it cuts is no token.
  const std::size_t nul = script.find('\0');
  const std::string_view text = script.substr(0, nul);
  std::size_t pos = 0;
  for (;;) {
    switch (TakeToken(text, nul == std::string_view::npos, pos, steps, error)) {
      case Token::Taken:
        continue;
      case Token::Bad:
        return false;
      case Token::None:
      case Token::NeedMore:
        if (nul == std::string_view::npos) return true;
        error = NulText;
        return false;
    }
  }
}

void KeyScriptReader::Add(std::string_view bytes) {
  if (nul_) return;
  const std::size_t nul = bytes.find('\0');
  pending_ += bytes.substr(0, nul);
  nul_ = nul != std::string_view::npos;
}

void KeyScriptReader::Finish() { finished_ = true; }

bool KeyScriptReader::TakeSteps(std::vector<ScriptStep>& steps, std::string& error) {
  std::size_t pos = 0;
  for (;;) {
    const Token token = TakeToken(pending_, finished_ && !nul_, pos, steps, error);
    if (token == Token::Taken) continue;
    pending_.erase(0, pos);
    if (token == Token::Bad) return false;
    if (nul_) {
      error = NulText;
      return false;
    }
    if (pending_.size() > KeyScriptLimitBytes) {
      error = "a token longer than " + std::to_string(KeyScriptLimitBytes >> 20) + " MiB";
      return false;
    }
    return true;
  }
}

bool KeyScriptReader::Finished() const {
  return finished_ && pending_.find_first_not_of(" \t\r\n") == std::string::npos;
}

namespace {

// Reads up to `limit` bytes more from `fd` into `text`; false with `error` on a read error.
bool ReadSome(int fd, std::size_t limit, std::string& text, bool& atEnd, std::string& error) {
  char buffer[64 * 1024];
  const std::size_t wanted = std::min(limit, sizeof buffer);
  ssize_t got = 0;
  do {
    got = ::read(fd, buffer, wanted);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error = std::strerror(errno);
    return false;
  }
  text.append(buffer, static_cast<std::size_t>(got));
  atEnd = got == 0;
  return true;
}

std::string Mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

bool OpenKeyScript(const std::string& file, std::vector<ScriptStep>& steps, int& stream,
                   std::string& error) {
  // A named pipe waits here for its writer, as a shell's reader would.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the key script " + file + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = "cannot read the key script " + file + ": " + std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "the key script " + file + " is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    stream = fd;  // read as the run goes, as standard input is
    return true;
  } else {
    std::string script;
    bool atEnd = false;
    std::string readError;
    // One byte past the limit tells a file at the limit from a longer one, even one that grows.
    while (!atEnd && script.size() <= KeyScriptLimitBytes &&
           ReadSome(fd, KeyScriptLimitBytes + 1 - script.size(), script, atEnd, readError)) {
    }
    if (!readError.empty()) {
      error = "cannot read the key script " + file + ": " + readError;
    } else if (script.size() > KeyScriptLimitBytes) {
      error = "the key script " + file + " is longer than " + Mebibytes(KeyScriptLimitBytes);
    } else if (!ParseKeyScript(script, steps, error)) {
      error = "key script " + file + ": " + error;
    } else {
      ::close(fd);
      return true;
    }
  }
  ::close(fd);
  return false;
}

bool CanStreamKeyScript(int fd, std::string& error) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = "--keys - needs a standard input: " + std::string(std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(info.st_mode)) return true;
  error = "--keys -: standard input is a folder";
  return false;
}

bool ReadKeyScriptPiece(int fd, KeyScriptReader& reader, std::string& error) {
  std::string piece;
  bool atEnd = false;
  if (!ReadSome(fd, KeyScriptPieceBytes, piece, atEnd, error)) return false;
  if (atEnd) {
    reader.Finish();
  } else {
    reader.Add(piece);
  }
  return true;
}

std::int64_t KeyScriptPauseEnd(std::int64_t from_us, double pause_s) {
  const double pause_us = std::round(pause_s * MicrosPerSecond);
  if (!(pause_us > 0)) return from_us;
  if (!(pause_us < static_cast<double>(INT64_MAX - from_us))) return INT64_MAX;
  return from_us + static_cast<std::int64_t>(pause_us);
}
