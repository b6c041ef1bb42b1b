// Key scripts: the whole-script parser and the piece-at-a-time reader must agree on every input,
// wherever the pieces are cut, and every step they give must be one the host can hand over.
#include <cmath>
#include <string>
#include <vector>

#include "console/headless/key_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckStep(const ScriptStep& step) {
  if (step.key.empty()) {
    FUZZ_CHECK(std::isfinite(step.pause_s) && step.pause_s >= 0 && step.pause_s <= 1e7);
    return;
  }
  // A key text as ReadKey returns it: one character other than 0, or 0 and a scan code.
  FUZZ_CHECK(step.key.size() <= 2);
  FUZZ_CHECK(step.key.size() == 1 ? step.key[0] != '\0'
                                  : step.key[0] == '\0' && step.key[1] != '\0');
  FUZZ_CHECK(step.pause_s == 0);
}

bool SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].key != b[k].key || a[k].pause_s != b[k].pause_s) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"a script read", "a script refused", "a key",
                                                 "a pause"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = BytesOf(data, size);
  std::vector<ScriptStep> whole;
  std::string wholeError;
  const bool parsed = ParseKeyScript(script, whole, wholeError);

  // The same bytes in pieces of 1 to 97 bytes, cut where the input itself says.
  KeyScriptReader reader;
  std::vector<ScriptStep> pieces;
  std::string pieceError;
  bool taken = true;
  std::uint32_t cut = static_cast<std::uint32_t>(size) * 2654435761u;
  for (std::size_t at = 0; at < script.size() && taken;) {
    cut = cut * 1103515245u + 12345u + (at < script.size() ? data[at] : 0);
    const std::size_t length = std::min<std::size_t>(1 + (cut >> 16) % 97, script.size() - at);
    reader.Add(script.substr(at, length));
    taken = reader.TakeSteps(pieces, pieceError);
    at += length;
  }
  if (taken) {
    reader.Finish();
    taken = reader.TakeSteps(pieces, pieceError);
    FUZZ_CHECK(!taken || reader.Finished());
  }

  FUZZ_CHECK(taken == parsed);
  if (parsed) {
    FUZZ_CHECK(SameSteps(pieces, whole));
    FuzzReached("a script read");
    for (const ScriptStep& step : whole) {
      CheckStep(step);
      FuzzReached(step.key.empty() ? "a pause" : "a key");
    }
  } else {
    FuzzReached("a script refused");
    FUZZ_CHECK(!wholeError.empty());
    FUZZ_CHECK(pieceError == wholeError);
  }
  return 0;
}
