// The web host. On the real clock it shows the frame as the window does (the blink phase and
// the cursor of the moment, a new picture only when one of them or the model changed) and
// sleeps in the page until the next of those moments, the deadline or a key press. In the test
// mode its clock is virtual and the picture is the one the headless PNG dump takes (blinking
// characters shown, no cursor), so that a capture of the canvas equals it.
#include "console/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "console/headless/scripted_keys.h"
#include "console/host/raster.h"
#include "console/host_support/virtual_clock.h"
#include "console/host_support/wall_time.h"
#include "console/web/stored_scores.h"
#include "console/web/web_page.h"
#include "console/window/frame_look.h"

namespace {

// A virtual run gives the browser its turn at least this often, so that the page draws and
// stays responsive while the run races ahead of real time.
constexpr double VirtualTurn_ms = 40;

class WebHost final : public Host {
 public:
  bool Open(const WebOptions& options, std::string& error, std::string& note);

  void Present(const ConsoleModel& model) override;
  void PumpInput(KeyQueue& keys) override;
  double NowMonotonic() override;
  WallTime WallClock() override;
  double SecondsSinceMidnight() override;
  ClockKind Clock() const override { return scripted_ ? ClockKind::Virtual : ClockKind::Real; }
  void WaitUntil(double deadline_s, WaitReason reason) override;
  void PlaySound(const ToneEvent& tone) override;
  void StopSounds() override;
  void Shutdown() override;

 private:
  void TakePresses();
  void Show(double now_s);
  void ShowCursor(const ConsoleModel& model, bool shown);
  void PutOnCanvas(const std::vector<std::uint8_t>& rgb);
  void WaitReal(double deadline_s, WaitReason reason);
  void WaitRealUntil(double deadline_s, bool forKey);
  void WaitVirtual(double deadline_s, WaitReason reason);
  void WaitForTypedKey();
  void GiveTurnNowAndThen();
  void KeepScores();

  bool open_ = false;
  bool scripted_ = false;
  double origin_ms_ = 0;  // the real clock's zero: the page's clock when the host opened
  VirtualClock virtual_;
  ScriptedKeys script_;
  double lastTurn_ms_ = 0;
  std::deque<std::string> typed_;  // keys typed on the real clock, not yet handed over
  const ConsoleModel* model_ = nullptr;
  TimedLooks looks_;
  LookPhases shownPhases_;
  FrameRasters rasters_;
  std::vector<std::uint8_t> frame_;
  PageCursor shownCursor_;
  std::vector<std::uint8_t> shown_;  // the frame on the canvas now
  std::vector<std::uint8_t> rgba_;
  StoredScore score_;
  bool storeFailed_ = false;  // said once
};

bool WebHost::Open(const WebOptions& options, std::string& error, std::string& note) {
  scripted_ = options.scripted;
  origin_ms_ = PageNow_ms();
  lastTurn_ms_ = origin_ms_;
  if (scripted_) {
    virtual_ = VirtualClockFrom(options.start);
    script_.steps = options.keys;
  }
  PageSetMuted(options.mute);
  if (!PlaceStoredScore(score_, options.scoreFolder, options.scoreFile, note) && score_.usable) {
    error = note;
    return false;
  }
  open_ = true;
  return true;
}

double WebHost::NowMonotonic() {
  return scripted_ ? virtual_.Monotonic_s() : (PageNow_ms() - origin_ms_) / 1000;
}

WallTime WebHost::WallClock() { return scripted_ ? virtual_.Wall() : LocalWallTime(); }

double WebHost::SecondsSinceMidnight() {
  return scripted_ ? virtual_.SecondsSinceMidnight() : LocalWallTime().secondsSinceMidnight;
}

void WebHost::Present(const ConsoleModel& model) {
  if (!open_) return;
  model_ = &model;
  if (scripted_) {
    RasteriseScreen(model, true, frame_);
    PutOnCanvas(frame_);
    return;
  }
  looks_ = TimedLooksOf(model);
  RasteriseLooks(model, looks_, rasters_);
  // The page blinks the cursor over the canvas by itself, in the phase of this host's clock: its
  // turns cost no frame and no wake.
  ShowCursor(model, looks_.textCursor);
  looks_.textCursor = false;
  Show(NowMonotonic());
}

void WebHost::Show(double now_s) {
  shownPhases_ = ShownPhasesAt(looks_, now_s);
  PutOnCanvas(shownPhases_.blinkOn ? rasters_.blinkOn : rasters_.blinkOff);
}

// The cursor's scan lines across its cell, in the colour of the character under it, as the
// window draws it; the page turns it at the classic rate, on this host's clock as the window does.
void WebHost::ShowCursor(const ConsoleModel& model, bool shown) {
  PageCursor cursor;
  if (shown) {
    const FrameCell cell = TextCursorCell(model);
    const CursorRows rows = CursorRowsOf(model.cursor.firstLine, model.cursor.lastLine);
    const Cell& under = model.text.cells[model.cursor.row - 1][model.cursor.column - 1];
    PaletteColourRgb(model.graphics.palette[AttributeForeground(under.attribute)] & 63, cursor.red,
                     cursor.green, cursor.blue);
    cursor.x = cell.left;
    cursor.y = cell.top + rows.top;
    cursor.width = cell.right - cell.left + 1;
    cursor.height = rows.bottom - rows.top + 1;
    cursor.halfPeriod_s = CursorHalfPeriod_s;
    cursor.origin_ms = origin_ms_;
  }
  if (cursor == shownCursor_) return;
  shownCursor_ = cursor;
  PageShowCursor(cursor);
}

// Only the band of rows that differs from the picture shown goes to the canvas: a turn of the
// cursor's blink costs one row of cells.
void WebHost::PutOnCanvas(const std::vector<std::uint8_t>& rgb) {
  constexpr std::size_t RowBytes = static_cast<std::size_t>(FrameWidth) * 3;
  const bool whole = shown_.size() != rgb.size();
  int top = 0;
  int bottom = FrameHeight - 1;
  if (!whole) {
    const auto rowDiffers = [&](int row) {
      const auto at = static_cast<std::ptrdiff_t>(row * RowBytes);
      return !std::equal(rgb.begin() + at, rgb.begin() + at + RowBytes, shown_.begin() + at);
    };
    while (top < FrameHeight && !rowDiffers(top)) ++top;
    if (top == FrameHeight) return;
    while (!rowDiffers(bottom)) --bottom;
  }
  shown_ = rgb;
  rgba_.resize(static_cast<std::size_t>(FrameWidth) * FrameHeight * 4, 255);
  for (std::size_t pixel = static_cast<std::size_t>(top) * FrameWidth,
                   last = static_cast<std::size_t>(bottom + 1) * FrameWidth;
       pixel < last; ++pixel) {
    rgba_[pixel * 4] = rgb[pixel * 3];
    rgba_[pixel * 4 + 1] = rgb[pixel * 3 + 1];
    rgba_[pixel * 4 + 2] = rgb[pixel * 3 + 2];
  }
  PagePutFrame(rgba_.data(), FrameWidth, FrameHeight, top, bottom);
}

// The page's own keys act at once; the game's wait in order for its reads.
void WebHost::TakePresses() {
  while (const std::optional<WebPress> press = PageTakePress()) {
    const WebKey key = KeyOfWebPress(*press);
    switch (key.action) {
      case WebKeyAction::Key:
        if (typed_.size() < TypeAheadCapacity) typed_.push_back(key.text);
        break;
      case WebKeyAction::ToggleMute:
        PageToggleMute();
        break;
      case WebKeyAction::ToggleFullscreen:
        PageToggleFullscreen();
        break;
      case WebKeyAction::None:
        break;
    }
  }
}

void WebHost::PumpInput(KeyQueue& keys) {
  if (!open_) return;
  TakePresses();
  if (scripted_) {
    typed_.clear();  // the script types; the keyboard waits until it is used up
    PumpScriptedKeys(script_, keys, virtual_.elapsed_us);
    return;
  }
  for (; !typed_.empty(); typed_.pop_front()) keys.Push(typed_.front());
}

void WebHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (!open_) return;
  KeepScores();
  if (scripted_) {
    WaitVirtual(deadline_s, reason);
  } else {
    WaitReal(deadline_s, reason);
  }
}

void WebHost::WaitReal(double deadline_s, WaitReason reason) {
  const bool forKey = reason == WaitReason::Key;
  if (forKey) PageSetWaitingForKey(true);
  WaitRealUntil(deadline_s, forKey);
  if (forKey) PageSetWaitingForKey(false);
}

void WebHost::WaitRealUntil(double deadline_s, bool forKey) {
  for (;;) {
    TakePresses();
    if (forKey && !typed_.empty()) return;
    const double now_s = NowMonotonic();
    if (model_ != nullptr && ShownPhasesAt(looks_, now_s) != shownPhases_) Show(now_s);
    if (now_s >= deadline_s) return;
    double until_s = deadline_s;
    if (model_ != nullptr) until_s = std::min(until_s, NextLookChangeAfter(looks_, now_s));
    PageSleep(std::isfinite(until_s) ? std::max(0.0, (until_s - now_s) * 1000) : INFINITY);
  }
}

// The headless host's wait: a key due ends it at once, time jumps to the deadline, and a key
// wait with the script used up waits for the player instead of ending the run.
void WebHost::WaitVirtual(double deadline_s, WaitReason reason) {
  GiveTurnNowAndThen();
  if (ScriptedKeyDue(script_, virtual_.elapsed_us)) return;
  if (reason == WaitReason::Key && !script_.pending && !ScriptStepLeft(script_)) {
    WaitForTypedKey();
    return;
  }
  const auto deadline_us = static_cast<std::int64_t>(std::ceil(deadline_s * MicrosPerSecond));
  if (deadline_us > virtual_.elapsed_us) virtual_.elapsed_us = deadline_us;
}

void WebHost::WaitForTypedKey() {
  PageSetWaitingForKey(true);
  while (typed_.empty()) {
    PageSleep(INFINITY);
    TakePresses();
  }
  PageSetWaitingForKey(false);
  for (; !typed_.empty(); typed_.pop_front()) AppendScriptedKey(script_, typed_.front());
  lastTurn_ms_ = PageNow_ms();
}

void WebHost::GiveTurnNowAndThen() {
  const double now_ms = PageNow_ms();
  if (now_ms - lastTurn_ms_ < VirtualTurn_ms) return;
  PageSleep(0);
  lastTurn_ms_ = PageNow_ms();
}

void WebHost::KeepScores() {
  if (std::string error; !KeepScoreStored(score_, error) && !storeFailed_) {
    storeFailed_ = true;
    PageSay(error);
  }
}

// Tones are heard only on the real clock; a virtual run races ahead of the speaker.
void WebHost::PlaySound(const ToneEvent& tone) { PageTone(tone, NowMonotonic(), !scripted_); }

void WebHost::StopSounds() { PageCutTones(NowMonotonic()); }

void WebHost::Shutdown() {
  if (!open_) return;
  KeepScores();
  open_ = false;
  model_ = nullptr;
}

}  // namespace

std::unique_ptr<Host> OpenWebHost(const WebOptions& options, std::string& error,
                                  std::string& note) {
  auto host = std::make_unique<WebHost>();
  if (!host->Open(options, error, note)) return nullptr;
  return host;
}
