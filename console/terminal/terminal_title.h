// The terminal's title, where it shows the sound state: through the entry's own title strings
// (tsl and fsl, when they make the xterm title sequence) or, for the terminal families known to
// take it, the xterm sequence itself.
#pragma once

#include <string>
#include <string_view>

struct TitleSequences {
  std::string open;   // before the title text; empty when the terminal has no title to set
  std::string close;  // after it
  std::string save;   // puts the title before ours aside, where the terminal keeps a stack
  std::string restore;
};

// What sets the title of terminal `term`, whose entry's tsl and fsl strings are given (empty
// when it has none).
TitleSequences TitleSequencesFor(std::string_view term, std::string_view tsl, std::string_view fsl);

// The title as sent: `text` with its control characters left out, between the sequences.
std::string TitleBytes(const TitleSequences& sequences, std::string_view text);
