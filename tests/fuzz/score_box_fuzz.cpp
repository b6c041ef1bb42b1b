// pelloran's score-box reader over any PELLORAN.TOP: whatever the file holds, the reading ends
// with trapping off, leaves the file as it was, and fills slots 10 down to some slot with entries
// whose numbers are whole and in the 16-bit range; what it read is written and read back to the
// same ten entries.
#include <cmath>

#include "marble/score_box.h"
#include "marble/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Readable(const pelloran::ScoreEntry& entry) {
  return std::isfinite(entry.score) && std::isfinite(entry.marbles) && entry.score >= -32768 &&
         entry.score <= 32767 && entry.marbles >= -32768 && entry.marbles <= 32767;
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
    FUZZ_CHECK(again.score == read[k].score && again.marbles == read[k].marbles);
    FUZZ_CHECK(again.name == read[k].name && again.date == read[k].date);
  }
  FUZZ_CHECK(ScratchEntries() == 1);
  return 0;
}
