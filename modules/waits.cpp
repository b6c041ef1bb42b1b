// WaitSeconds and PaceTick: busy polls of the clock, which the console turns into real waits.
#include "modules/waits.h"

#include "console/console.h"

namespace {
double pacingMark = 0;
}  // namespace

void WaitSeconds(const float& seconds) {
  const float start = ClockSeconds();
  for (;;) {
    const float reading = ClockSeconds();
    if (reading - start > seconds || reading < start) return;
  }
}

void PaceTick(const std::int16_t& width, const float& interval, std::int16_t& show) {
  if (show != 0) {
    const int row = CursorRow();
    const int column = CursorColumn();
    if (width == 40) {
      MoveCursor(24, 32, 0);
    } else {
      MoveCursor(25, 70, 0);
    }
    PrintFormatted("[##.###]", {static_cast<double>(interval)});
    MoveCursor(row, column);
    show = 0;
  }
  for (;;) {
    const double elapsed = static_cast<double>(ClockSeconds()) - pacingMark;
    if (elapsed > interval || elapsed < 0) break;
  }
  pacingMark = ClockSeconds();
}

void PaceTick(std::int16_t width, float interval) {
  std::int16_t show = 0;
  PaceTick(width, interval, show);
}

double PacingMark() { return pacingMark; }
void ResetPacingMark() { pacingMark = 0; }
