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

// Slots the reading filled: an entry read has a name or a date.
int EntriesRead(const decltype(pelloran::state.TopTen)& slots) {
  int read = 0;
  for (int k = 1; k <= 10; ++k) read += slots[k].name.empty() && slots[k].date.empty() ? 0 : 1;
  return read;
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"no entry read", "some entries read",
                                                 "ten entries read"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PutScratch(pelloran::ScoreBoxFile, BytesOf(data, size));
  FreshConsole();
  SetFileFolder(ScratchFolder());
  pelloran::ResetPelloranState();
  // The name the start-up gives it: without it the reader opens no file at all.
  pelloran::state.scoreFile = pelloran::ScoreBoxFile;
  pelloran::ReadTopTen();
  FUZZ_CHECK(!ErrorTrapOn());
  FUZZ_CHECK(ScratchContents(pelloran::ScoreBoxFile) == BytesOf(data, size));
  const auto read = pelloran::state.TopTen;
  for (int k = 1; k <= 10; ++k) FUZZ_CHECK(Readable(read[k]));
  const int entries = EntriesRead(read);
  FuzzReached(entries == 0   ? "no entry read"
              : entries < 10 ? "some entries read"
                             : "ten entries read");

  pelloran::WriteTopTen();
  pelloran::state = pelloran::State{};
  pelloran::state.scoreFile = pelloran::ScoreBoxFile;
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
