// What the web host asks of its page (console/web/page/console_page.js): the canvas, the keys
// typed, a sleep that lets the page run, Web Audio, the browser's storage and the words on the
// page. Every call returns at once except PageSleep, which gives the browser its turn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/host/model.h"
#include "console/web/web_keys.h"

// Puts rows `top` to `bottom` of a 640 x 350 RGBA frame on the canvas and counts the frame.
void PagePutFrame(const std::uint8_t* rgba, int width, int height, int top, int bottom);

// The text cursor, blinking over the canvas at its own rate in the phase of the host's clock,
// which reads 0 at `origin_ms` on the page's clock; a width of 0 hides it. In frame pixels.
struct PageCursor {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  double halfPeriod_s = 0;
  double origin_ms = 0;
  bool operator==(const PageCursor&) const = default;
};
void PageShowCursor(const PageCursor& cursor);

// The oldest key press not yet taken; nullopt when none waits. Its strings live until the next
// call.
std::optional<WebPress> PageTakePress();
// Whether a key press waits.
bool PagePressWaiting();

// Sleeps `ms` milliseconds of real time (infinite: until a key press), or less when a key press
// arrives, while the browser draws and serves its events.
void PageSleep(double ms);
// Milliseconds on the page's clock that never jumps.
double PageNow_ms();

// A tone of the timeline at `start_s` on the program's clock, which reads `now_s` now. Logged for
// the test hook always; sounded only when `audible`.
void PageTone(const ToneEvent& tone, double now_s, bool audible);
// What had not started by `now_s` is dropped, and what sounds is cut there.
void PageCutTones(double now_s);
// The sound switch of the page (its check box and F9).
void PageSetMuted(bool muted);
void PageToggleMute();
void PageToggleFullscreen();

// The test hook's waitingForKey.
void PageSetWaitingForKey(bool waiting);

// The stored bytes of the score file `name`; nullopt when none is stored. False in `usable` when
// the browser refuses its storage.
std::optional<std::string> PageStoredFile(const std::string& name, bool& usable);
// Stores the whole file at once; false with `error` when the browser refuses.
bool PageStoreFile(const std::string& name, const std::string& bytes, std::string& error);

// A line for the player under the canvas (a refusal, how the run ended); empty clears it.
void PageSay(const std::string& text);
