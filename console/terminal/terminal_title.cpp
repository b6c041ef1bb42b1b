// The xterm title sequence is OSC 2 ; text BEL; xterm's window operations 22 and 23 push and pop
// its title, and terminals without the stack ignore them.
#include "console/terminal/terminal_title.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 12> TitledFamilies = {
    "xterm", "tmux", "screen", "rxvt",    "alacritty", "foot",
    "kitty", "vte",  "gnome",  "konsole", "putty",     "st-"};

bool OfTitledFamily(std::string_view term) {
  for (const std::string_view family : TitledFamilies) {
    if (term.starts_with(family)) return true;
  }
  return false;
}

}  // namespace

TitleSequences TitleSequencesFor(std::string_view term, std::string_view tsl,
                                 std::string_view fsl) {
  TitleSequences sequences;
  // A status line that is a title (OSC 0 or 2): the entry's own words for it.
  if ((tsl.starts_with("\x1B]0;") || tsl.starts_with("\x1B]2;")) && !fsl.empty()) {
    sequences.open = std::string(tsl);
    sequences.close = std::string(fsl);
  } else if (OfTitledFamily(term)) {
    sequences.open = "\x1B]2;";
    sequences.close = "\a";
  } else {
    return sequences;
  }
  sequences.save = "\x1B[22;2t";
  sequences.restore = "\x1B[23;2t";
  return sequences;
}

std::string TitleBytes(const TitleSequences& sequences, std::string_view text) {
  if (sequences.open.empty()) return {};
  std::string bytes = sequences.open;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) bytes += c;
  }
  return bytes + sequences.close;
}
