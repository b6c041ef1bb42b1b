// Terminfo strings and flags by their names, as tigetstr(3) and tigetflag(3) give them.
#include "console/terminal/terminal_codes.h"

#include <curses.h>

#include <cstdint>

namespace {

// An absent or unknown capability gives an empty string, since neither of tigetstr's failure
// answers points at text that could be copied.
std::string Code(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*) -1 for a name that is not a string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return WithoutPadding(value);
}

// tigetflag answers 0 for an absent flag and -1 for a name that is no flag; both count as false.
bool Flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

std::string WithoutPadding(const std::string& code) {
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '$' && i + 1 < code.size() && code[i + 1] == '<') {
      const std::size_t end = code.find('>', i);
      if (end != std::string::npos) {
        // The loop's own step then passes the '>': in "a$<5>b", i goes from 1 to 4, then 5, giving
        // "ab".
        i = end;
        continue;
      }
    }
    // A lone '$' or an unclosed "$<" is kept as it stands.
    out.push_back(code[i]);
  }
  return out;
}

TerminalCodes ReadTerminalCodes(bool utf8) {
  TerminalCodes codes;
  // Strings that take parameters, like this one, keep their % codes unexpanded.
  codes.moveTo = Code("cup");
  codes.toColumn = Code("hpa");
  codes.toRow = Code("vpa");
  codes.right = Code("cuf");
  codes.left = Code("cub");
  codes.up = Code("cuu");
  codes.down = Code("cud");
  codes.right1 = Code("cuf1");
  codes.left1 = Code("cub1");
  codes.carriageReturn = Code("cr");
  codes.foreground = Code("setaf");
  codes.background = Code("setab");
  codes.ownColours = Code("op");
  codes.plain = Code("sgr0");
  codes.bold = Code("bold");
  codes.reverse = Code("rev");
  codes.clear = Code("clear");
  codes.autoMargins = Flag("am");
  codes.wrapWaits = Flag("xenl");
  codes.utf8 = utf8;
  return codes;
}
