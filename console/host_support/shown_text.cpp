// Untrusted text made fit for a one-line message.
#include "console/host_support/shown_text.h"

std::string ShownText(std::string_view text) {
  constexpr std::size_t Longest = 60;
  static const char digits[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t k = 0; k < text.size() && k < Longest; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    // The backslash is escaped as well, as \x5c, so text that spells out \x41 cannot pass for an
    // escaped byte.
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      // High half first: byte 0x1b gives 1, then b.
      shown += digits[byte >> 4];
      shown += digits[byte & 15];
    }
  }
  if (text.size() > Longest) shown += "...";
  return shown;
}
