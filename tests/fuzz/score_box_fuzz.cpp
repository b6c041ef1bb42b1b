// pelloran's score-box reader over any PELLORAN.TOP: whatever the file holds, the reading ends
// with trapping off, leaves the file as it was, and fills slots 10 down to some slot with entries
// whose numbers are finite; what it read is written and read back to the same ten entries, as
// the writer keeps them (numbers to seven significant digits, a double quote as an apostrophe).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "marble/score_box.h"
#include "marble/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Readable(const pelloran::ScoreEntry& entry) {
  return std::isfinite(entry.score) && std::isfinite(entry.marbles);
}

// A text as it reads back after the writer has written it: a double quote is kept as an
// apostrophe.
std::string Rewritten(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return text;
}

// A number as it reads back after the writer has written it.
float Rewritten(float number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(number));
  return static_cast<float>(std::strtod(text, nullptr));  // as the reader parses it
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PutScratch(pelloran::ScoreBoxFile, BytesOf(data, size));
  FreshConsole();
  SetFileFolder(ScratchFolder());
  pelloran::ResetPelloranState();
  pelloran::ReadTopTen();
  FUZZ_CHECK(!ErrorTrapOn());
  FUZZ_CHECK(ScratchContents(pelloran::ScoreBoxFile) == BytesOf(data, size));
  const auto read = pelloran::state.TopTen;
  for (int k = 1; k <= 10; ++k) FUZZ_CHECK(Readable(read[k]));

  pelloran::WriteTopTen();
  pelloran::state = pelloran::State{};
  pelloran::ReadTopTen();
  for (int k = 1; k <= 10; ++k) {
    const pelloran::ScoreEntry& again = pelloran::state.TopTen[k];
    FUZZ_CHECK(again.score == Rewritten(read[k].score) &&
               again.marbles == Rewritten(read[k].marbles));
    FUZZ_CHECK(again.name == Rewritten(read[k].name) && again.date == Rewritten(read[k].date));
  }
  FUZZ_CHECK(ScratchEntries() == 1);
  return 0;
}
