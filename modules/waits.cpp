// WaitSeconds and PaceTick: polls of the clock until a reading passes, which the console turns
// into one wait on the host.
#include "modules/waits.h"

#include "console/console.h"
#include "modules/toolkit_state.h"

namespace {

struct SecondsFrom {
  float start;
  float seconds;
};

struct PaceFrom {
  double mark;
  float interval;
};

}  // namespace

void WaitSeconds(const float& seconds) {
  const SecondsFrom wait{ClockSeconds(), seconds};
  ClockSecondsWhen(
      [](float reading, const void* context) {
        const auto& from = *static_cast<const SecondsFrom*>(context);
        return reading - from.start > from.seconds || reading < from.start;
      },
      &wait);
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
  // The reading that ended the wait is the fresh reading the new mark takes: reading again would
  // repeat it, and a third identical poll counts as idling and would wait for the next tick.
  const PaceFrom pace{toolkit::state.pacingMark, interval};
  toolkit::state.pacingMark = ClockSecondsWhen(
      [](float reading, const void* context) {
        const auto& from = *static_cast<const PaceFrom*>(context);
        const double elapsed = static_cast<double>(reading) - from.mark;
        return elapsed > static_cast<double>(from.interval) || elapsed < 0;
      },
      &pace);
}

void PaceTick(std::int16_t width, float interval) {
  std::int16_t show = 0;
  PaceTick(width, interval, show);
}

double PacingMark() { return toolkit::state.pacingMark; }
