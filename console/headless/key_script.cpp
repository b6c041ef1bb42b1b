// Turns a key script into the key texts ReadKey will hand out.
#include "console/headless/key_script.h"

#include <cstdlib>
#include <utility>

#include "console/cp437.h"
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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>& steps, std::string& error) {
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (IsBlank(script[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    if (script[pos] == '"' && pos + 1 < script.size() && !IsBlank(script[pos + 1])) {
      end = script.find('"', pos + 1);
      if (end == std::string_view::npos) {
        error = "unterminated quoted text";
        return false;
      }
      if (!AppendTyped(script.substr(pos + 1, end - pos - 1), steps)) {
        error = "a character without a code page 437 form in a quoted text";
        return false;
      }
      pos = end + 1;
      continue;
    }
    while (end < script.size() && !IsBlank(script[end])) ++end;
    const std::string_view token = script.substr(pos, end - pos);
    pos = end;
    std::string key;
    if (token.substr(0, 5) == "wait:") {
      char* stop = nullptr;
      const std::string number(token.substr(5));
      const double seconds = std::strtod(number.c_str(), &stop);
      if (number.empty() || *stop != '\0' || !(seconds >= 0) || seconds > 1e7) {
        error = "bad wait: " + std::string(token);
        return false;
      }
      steps.push_back({"", seconds});
    } else if (NamedKey(token, key)) {
      steps.push_back({key, 0});
    } else {
      char32_t cp = 0;
      if (DecodeUtf8(token, 0, cp) != token.size() || !AppendTyped(token, steps)) {
        error = "unknown key: " + std::string(token);
        return false;
      }
    }
  }
  return true;
}
