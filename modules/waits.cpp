// WaitSeconds and PaceTick: busy polls of the clock, which the console turns into real waits.
#include "modules/waits.h"

#include "console/console.h"
#include "modules/toolkit_state.h"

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
  // The reading that ended the loop is the fresh reading the new mark takes: reading again would
  // repeat it, and a third identical poll counts as idling and would wait for the next tick.
  for (;;) {
    const double reading = ClockSeconds();
    const double elapsed = reading - toolkit::state.pacingMark;
    if (elapsed > interval || elapsed < 0) {
      toolkit::state.pacingMark = reading;
      return;
    }
  }
}

void PaceTick(std::int16_t width, float interval) {
  std::int16_t show = 0;
  PaceTick(width, interval, show);
}

double PacingMark() { return toolkit::state.pacingMark; }
