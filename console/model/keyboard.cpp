// The keyboard: the non-blocking key read from the type-ahead, and the edited line input.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/private/runtime.h"

namespace {

constexpr std::size_t LongestLine = 255;

std::string TakeKey() {
  ConsoleRuntime& rt = Runtime();
  rt.host->PumpInput(rt.model.typeAhead);
  auto& keys = rt.model.typeAhead.keys;
  if (keys.empty()) return {};
  std::string key = std::move(keys.front());
  keys.pop_front();
  return key;
}

// Steps the cursor one cell back, to the end of the previous row from column 1.
void CursorBack() {
  int row = CursorRow();
  int column = CursorColumn();
  if (Runtime().model.cursor.pendingWrap) column = TextColumns() + 1;
  if (column > 1) {
    --column;
  } else if (row > 1) {
    --row;
    column = TextColumns();
  }
  MoveCursor(row, column);
}

void EraseLastCharacter() {
  CursorBack();
  const int row = CursorRow();
  const int column = CursorColumn();
  PrintText(" ");
  MoveCursor(row, column);
}

}  // namespace

std::string ReadKey() {
  ConsoleRuntime& rt = Runtime();
  std::string key = TakeKey();
  rt.emptyKeyReads = key.empty() ? rt.emptyKeyReads + 1 : 0;
  if (key.empty() && (rt.keyStalled || rt.emptyKeyReads >= BusyPollLimit)) {
    // A loop that reads keys alone, drawing nothing and reading no clock, waits for nothing but
    // a key: a real host may sleep until one comes instead of waking at every clock tick.
    const bool keysAlone = rt.keyStalled && !rt.clockReadSinceWait;
    if (keysAlone && rt.host->Clock() == ClockKind::Real) {
      WaitOnHost(rt.host->NowMonotonic() + KeyOnlyWait_s, WaitReason::Key);
    } else {
      WaitForNextClockTick(WaitReason::Key);
    }
    key = TakeKey();
  }
  if (key.empty()) {
    rt.keyStalled = rt.lastKeyEmpty;
    rt.lastKeyEmpty = true;
  } else {
    rt.keyStalled = false;
    rt.lastKeyEmpty = false;
  }
  return key;
}

Status ReadLine(std::string_view prompt, std::string& line, std::size_t longest) {
  PrintText(prompt);
  // Nobody can type into an invisible cursor; the caller's visibility comes back at the end.
  const bool wasVisible = Runtime().model.cursor.visible;
  MoveCursor(Keep, Keep, 1);
  std::string typed;
  for (;;) {
    const std::string key = ReadKey();
    if (key.size() != 1) continue;  // nothing yet, or an extended key
    const auto code = static_cast<std::uint8_t>(key[0]);
    if (code == 13) break;
    if (code == 8) {
      if (!typed.empty()) {
        typed.pop_back();
        EraseLastCharacter();
      }
    } else if (code == 27) {
      while (!typed.empty()) {
        typed.pop_back();
        EraseLastCharacter();
      }
    } else if (code >= 32 && typed.size() < std::min(longest, LongestLine)) {
      typed += key;
      PrintText(key);
    }
  }
  PrintText("", LineEnd::Yes);
  MoveCursor(Keep, Keep, wasVisible ? 1 : 0);
  line = typed;
  return Status::Ok;
}
