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
    FUZZ_CHECK(again.score == read[k].score && again.marbles == read[k].marbles);
    FUZZ_CHECK(again.name == read[k].name && again.date == read[k].date);
  }
  FUZZ_CHECK(ScratchEntries() == 1);
  return 0;
}
