// gorvane's top-score loader over any GORVANE.TOP: the start goes on with a finite record (or
// none), trapping off and the channel free; a file that was read is never taken for one the
// system refused; and whatever record was read is stored and read back to the same value, to
// the seven digits the file keeps.
#include <cmath>

#include "arena/state.h"
#include "arena/top_score.h"
#include "tests/fuzz/fuzz_support.h"

const std::vector<std::string_view> FuzzFloor = {"a record read", "no record read"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PutScratch("GORVANE.TOP", BytesOf(data, size));
  FreshConsole();
  SetFileFolder(ScratchFolder());
  gorvane::ResetGorvaneState();
  gorvane::LoadTopScore();
  const float record = gorvane::state.topScore;
  FUZZ_CHECK(std::isfinite(record));
  FuzzReached(record != 0 ? "a record read" : "no record read");
  FUZZ_CHECK(!ErrorTrapOn());
  FUZZ_CHECK(!gorvane::state.topScoreFileKept);
  FUZZ_CHECK(ScratchContents("GORVANE.TOP") == BytesOf(data, size));

  gorvane::StoreTopScore(record);
  gorvane::state.topScore = 0;
  gorvane::LoadTopScore();
  const float again = gorvane::state.topScore;
  FUZZ_CHECK(std::fabs(again - record) <= 1e-6f * std::fabs(record) || std::fabs(record) < 1e-30f);
  FUZZ_CHECK(ScratchEntries() == 1);
  return 0;
}
