// The window host: the 640 x 350 frame in a resizable SDL window (sharp 4:3 scaling, black bars,
// desktop fullscreen), keys into the type-ahead, F12 screenshots, and the tone timeline on the
// shared synthesiser. It draws only when the model changed, a blink phase turned or the window
// needs it, and sleeps until the next of those moments or the deadline: on X in a poll() of its own
// on the display's connection (a look at the events when something came, and twice a second),
// elsewhere, or with joysticks open, in SDL_WaitEventTimeout.
//
// The frame is scaled by the CPU into the window's surface (its pixels, the drawable's size), a
// changed band of text rows at a time, so that a blinking cursor costs one cell's worth of
// pixels and no 3D pipeline is needed, even where the only one is a software one.
//
// Closing the window is the player leaving: the run ends as the program's own end would
// (FinishRun: status 0, a file being written is finished). Ctrl+C ends at once as in the terminal;
// so do TERM, HUP, INT and QUIT from outside, served between events (a save is never under way
// there), and a broken connection to the display.
#include "console/window/window_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <vector>

#include "console/host/raster.h"
#include "console/host/run.h"
#include "console/host_support/key_card.h"
#include "console/host_support/monotonic_clock.h"
#include "console/host_support/paused_time.h"
#include "console/host_support/signal_end.h"
#include "console/host_support/tone_player.h"
#include "console/window/band_put.h"
#include "console/window/display_link.h"
#include "console/window/display_wait.h"
#include "console/window/frame_look.h"
#include "console/window/frame_scaler.h"
#include "console/window/gamepad.h"
#include "console/window/key_card_view.h"
#include "console/window/screenshot.h"
#include "console/window/view_scale.h"
#include "console/window/window_keys.h"
#include "console/window/window_signals.h"
#include "console/window/x11_errors.h"

namespace {

constexpr double TitleNote_s = 3;
// The longest single sleep in SDL's wait; an ending signal wakes it sooner (PushSignalWake).
constexpr int LongestWait_ms = 60000;
// How long a wait of our own may go without a look at SDL's events when the display is quiet.
constexpr double QuietLookInterval_s = 0.5;
constexpr int SmallestWindowWidth = 320;
constexpr int SmallestWindowHeight = 240;

// Called from the signal watcher's thread: an event of no meaning ends SDL's wait, and the host
// then serves the signal. SDL_PushEvent may be called from any thread.
void PushSignalWake() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The displays the environment names, as "DISPLAY=:0 WAYLAND_DISPLAY=wayland-0".
std::string NamedDisplays() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (!Named(variable)) continue;
    if (!named.empty()) named += ' ';
    named += std::string(variable) + "=" + std::getenv(variable);
  }
  return named;
}

// Video and sound libraries may talk on standard error while they look for devices; a game that
// falls back or stays silent says so itself, so their words go nowhere meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) close(devNull);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

class WindowHost final : public Host {
 public:
  ~WindowHost() override { Shutdown(); }

  bool Open(const FrontEndOptions& options, std::string_view title, std::string& error);

  void Present(const ConsoleModel& model) override;
  void PumpInput(KeyQueue& keys) override;
  double NowMonotonic() override { return time_.Monotonic_s(); }
  WallTime WallClock() override { return time_.Wall(); }
  double SecondsSinceMidnight() override { return time_.SecondsSinceMidnight(); }
  void WaitUntil(double deadline_s, WaitReason reason) override;
  void PlaySound(const ToneEvent& tone) override;
  void StopSounds() override;
  void Shutdown() override;

 private:
  bool OpenVideo(std::string& error);
  void ServeSignals();
  void TakeEvents();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandlePress(const SDL_KeyboardEvent& press);
  void HandlePad(const SDL_Event& event);
  bool ResumeByPress(const SDL_KeyboardEvent& press, WindowKeyAction action);
  void BeginPause();
  void EndPause();
  void Queue(const std::string& key);
  void Show(double now_s);
  void ShowCursorTurn(LookPhases phases);
  void RedrawAll();
  bool TakeSurface();
  void CloseWindow();
  bool WaitForEvents(int timeout_ms);
  DevicePixels Canvas() const;
  void PutOnScreen(const std::vector<DeviceRect>& rects);
  void FollowTime(double now_s);
  double NextWake(double now_s) const;
  void ToggleFullscreen();
  void FillDesktopByHand(bool fill);
  void ToggleMute();
  void SaveScreenshot();
  void ShowTitle(const std::string& note);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;      // the window's pixels; taken anew after every resize
  SDL_Surface* shadow_ = nullptr;       // 32-bit pixels when the window's are of another format
  BandPut* bandPut_ = nullptr;          // small changes straight to an X display; null: SDL's path
  DisplayWait* displayWait_ = nullptr;  // our own sleep on X; null: SDL's
  PictureRect picture_;
  bool videoStarted_ = false;
  bool open_ = false;
  bool fullscreenByHand_ = false;  // no window manager: the window itself moved over the desktop
  SDL_Rect windowed_{};            // where the window was before that
  std::string title_;
  std::vector<std::string> keyCard_;  // shown over the picture while paused
  std::span<const PadKey> padKeys_;   // the program's gamepad; empty: no controller is opened
  Gamepads pads_;
  bool muted_ = false;
  double noteUntil_s_ = 0;               // when the title's note goes away; 0 for no note
  double lastLook_s_ = 0;                // when the events were last looked at
  const ConsoleModel* model_ = nullptr;  // the model last presented, for redraws of our own
  TimedLooks looks_;
  LookPhases shownPhases_;
  FrameRasters rasters_;             // the model's frame in its blink phases
  std::vector<std::uint8_t> shown_;  // the frame on the window now
  std::vector<std::uint8_t> next_;
  FrameCell shownCursor_;            // the cursor's cell in shown_
  std::deque<std::string> pending_;  // typed keys not yet handed to the console
  PausedTime time_;                  // the game's clocks and its tones
};

bool WindowHost::Open(const FrontEndOptions& options, std::string_view title, std::string& error) {
  if (!Named("SDL_VIDEODRIVER")) {
    // Only the desktops named: SDL would otherwise go on to take over a bare console.
    std::string drivers;
    if (Named("DISPLAY")) drivers = "x11";
    if (Named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  title_ = std::string(title);
  keyCard_ = KeyCardRows(options.keys, true);
  padKeys_ = options.padKeys;
  muted_ = options.mute;
  // Signals are ours; SDL would otherwise turn them into a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallWindowSignals(PushSignalWake);
  {
    QuietStandardError quiet;
    if (!OpenVideo(error)) {
      Shutdown();
      return false;
    }
    time_.SetTones(OpenDeviceTonePlayer(muted_));
  }
  WatchDisplayLink();
  displayWait_ = OpenDisplayWait(window_, WindowSignalWaitFd());
  bandPut_ = OpenBandPut(window_);
  if (bandPut_ != nullptr) FitBandSurface(*bandPut_, surface_);
  if (!padKeys_.empty()) StartGamepads(pads_);
  open_ = true;
  ShowTitle("");
  SDL_StartTextInput();
  RedrawAll();
  return true;
}

bool WindowHost::OpenVideo(std::string& error) {
  LetStaleWakeUpsPass();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no desktop answers at " + NamedDisplays() + " (" + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;
  // X11's own shared-memory pixels, not a 3D pipeline that may be a software one anyway.
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const WindowSize size = FirstWindowSize(desktop.w, desktop.h);
  window_ =
      SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr || !TakeSurface()) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, SmallestWindowWidth, SmallestWindowHeight);
  return true;
}

// The window's pixels at its present size, and where the picture goes in them.
bool WindowHost::TakeSurface() {
  if (bandPut_ != nullptr) FitBandSurface(*bandPut_, nullptr);
  surface_ = SDL_GetWindowSurface(window_);
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  if (surface_ == nullptr) return false;
  const SDL_PixelFormat& format = *surface_->format;
  const bool direct = format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 &&
                      format.Bloss == 0 && !SDL_MUSTLOCK(surface_);
  if (!direct) {
    shadow_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGB888);
    if (shadow_ == nullptr) return false;
  }
  picture_ = PlacePicture(surface_->w, surface_->h);
  if (bandPut_ != nullptr) FitBandSurface(*bandPut_, surface_);
  return true;
}

DevicePixels WindowHost::Canvas() const {
  SDL_Surface* canvas = shadow_ != nullptr ? shadow_ : surface_;
  return {static_cast<std::uint8_t*>(canvas->pixels),
          canvas->pitch,
          canvas->w,
          canvas->h,
          canvas->format->Rshift,
          canvas->format->Gshift,
          canvas->format->Bshift};
}

void WindowHost::PutOnScreen(const std::vector<DeviceRect>& rects) {
  if (rects.empty()) return;
  std::vector<SDL_Rect> areas;
  for (const DeviceRect& rect : rects) {
    SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    if (shadow_ != nullptr) SDL_BlitSurface(shadow_, &area, surface_, &area);
    areas.push_back(area);
  }
  const int count = static_cast<int>(areas.size());
  if (bandPut_ != nullptr && PutBands(*bandPut_, areas.data(), count)) return;
  SDL_UpdateWindowSurfaceRects(window_, areas.data(), count);
}

void WindowHost::Shutdown() {
  open_ = false;
  model_ = nullptr;
  pending_.clear();
  time_.SetTones(nullptr);
  StopGamepads(pads_);
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  surface_ = nullptr;
  RemoveWindowSignals();
  CloseDisplayWait(displayWait_);
  displayWait_ = nullptr;
  // The display may break while the window is taken down (its server ending with the run, or
  // ended by the same hand that ended the run): the end under way stands, and the rest of the
  // display is left to the process's end.
  try {
    CloseWindow();
  } catch (const ProgramEnd&) {  // the display's loss, said by the X library's error handler
    window_ = nullptr;
  }
}

void WindowHost::CloseWindow() {
  CloseBandPut(bandPut_, !DisplayLinkLost());
  bandPut_ = nullptr;
  // A display that is gone takes the window with it; any call to it now would fail again.
  if (DisplayLinkLost()) return;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  // What video left behind (its desktop-bus connection), when nothing else of SDL is in use.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void WindowHost::Present(const ConsoleModel& model) {
  if (!open_) return;
  ServeSignals();
  model_ = &model;
  looks_ = TimedLooksOf(model);
  RasteriseLooks(model, looks_, rasters_);
  Show(MonotonicSeconds());
}

// The frame of the model in the phases of now, drawn where it differs from the one shown.
void WindowHost::Show(double now_s) {
  if (model_ == nullptr) return;
  shownPhases_ = ShownPhasesAt(looks_, now_s);
  ComposeFrame(*model_, rasters_, shownPhases_, next_);
  if (time_.Paused()) DrawKeyCardOnFrame(keyCard_, next_);
  if (surface_ != nullptr) {
    std::vector<DeviceRect> drawn;
    DevicePixels canvas = Canvas();
    for (const FrameRegion& region : ChangedRegions(shown_, next_)) {
      drawn.push_back(DrawFrameRegion(next_, region, picture_, canvas));
    }
    PutOnScreen(drawn);
  }
  shown_.swap(next_);
  shownCursor_ = TextCursorCell(*model_);
}

// A turn of the cursor's blink alone: its cell is composed again and only that cell goes to the
// display, instead of a whole frame composed and compared a few times a second at every prompt.
void WindowHost::ShowCursorTurn(LookPhases phases) {
  shownPhases_ = phases;
  ComposeCell(*model_, rasters_, phases, shownCursor_, shown_);
  if (surface_ == nullptr) return;
  DevicePixels canvas = Canvas();
  const FrameRegion cell{shownCursor_.left, shownCursor_.top, shownCursor_.right,
                         shownCursor_.bottom};
  PutOnScreen({DrawFrameRegion(shown_, cell, picture_, canvas)});
}

// All of the window: black bars and the whole picture, at the window's present size.
void WindowHost::RedrawAll() {
  if (!TakeSurface()) return;
  SDL_Surface* canvas = shadow_ != nullptr ? shadow_ : surface_;
  SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
  if (!shown_.empty()) {
    DevicePixels pixels = Canvas();
    DrawFrameRegion(shown_, {0, 0, FrameWidth - 1, FrameHeight - 1}, picture_, pixels);
  }
  if (shadow_ != nullptr) SDL_BlitSurface(shadow_, nullptr, surface_, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void WindowHost::FollowTime(double now_s) {
  if (noteUntil_s_ > 0 && now_s >= noteUntil_s_) ShowTitle("");
  if (model_ == nullptr) return;
  const LookPhases phases = ShownPhasesAt(looks_, now_s);
  if (phases == shownPhases_) return;
  // The cursor alone turned, and stands where it was drawn: only its cell changes.
  const bool cursorOnly = phases.blinkOn == shownPhases_.blinkOn && !shown_.empty() &&
                          shownCursor_.right >= shownCursor_.left &&
                          TextCursorCell(*model_) == shownCursor_;
  if (cursorOnly) {
    ShowCursorTurn(phases);
  } else {
    Show(now_s);
  }
}

double WindowHost::NextWake(double now_s) const {
  double wake_s = model_ != nullptr ? NextLookChangeAfter(looks_, now_s) : INFINITY;
  if (noteUntil_s_ > 0) wake_s = std::min(wake_s, noteUntil_s_);
  return wake_s;
}

// The process ends by the same signal once the window is closed and SDL is done.
void WindowHost::ServeSignals() {
  const int signal = PendingWindowSignal();
  if (signal == 0) return;
  EndRun(SignalExit(signal), SignalEndText(signal), signal);
}

void WindowHost::TakeEvents() {
  lastLook_s_ = MonotonicSeconds();
  ServeSignals();
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) Handle(event);
}

void WindowHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      FinishRun();
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return;
    case SDL_KEYDOWN:
      HandlePress(event.key);
      return;
    case SDL_TEXTINPUT:
      for (const std::string& key : KeysOfText(event.text.text)) Queue(key);
      return;
    default:
      if (!FollowGamepadDevices(pads_, event)) HandlePad(event);
      return;
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      FinishRun();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      RedrawAll();
      return;
    case SDL_WINDOWEVENT_EXPOSED:
      SDL_UpdateWindowSurface(window_);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      BeginPause();  // the player is away: the game must not run on meanwhile
      return;
    default:
      return;
  }
}

void WindowHost::HandlePress(const SDL_KeyboardEvent& press) {
  const WindowKey key = KeyOfPress(press.keysym, press.repeat != 0);
  if (ResumeByPress(press, key.action)) return;
  switch (key.action) {
    case WindowKeyAction::Key:
      Queue(key.text);
      return;
    case WindowKeyAction::ToggleMute:
      ToggleMute();
      return;
    case WindowKeyAction::ToggleFullscreen:
      ToggleFullscreen();
      return;
    case WindowKeyAction::Screenshot:
      SaveScreenshot();
      return;
    case WindowKeyAction::Pause:
      BeginPause();
      return;
    case WindowKeyAction::Interrupt:
      EndRun(SignalExit(SIGINT), "", SIGINT);
    case WindowKeyAction::None:
      return;
  }
}

// A gamepad's press goes to the game as its key would; paused, it resumes and goes no further.
void WindowHost::HandlePad(const SDL_Event& event) {
  PadPress press = PadPressOf(event, pads_.state, padKeys_);
  if (event.type == SDL_CONTROLLERAXISMOTION &&
      SDL_HasEvent(SDL_CONTROLLERAXISMOTION) == SDL_FALSE) {
    press = SettleStick(pads_.state, padKeys_);
  }
  if (press.action == PadAction::None) return;
  if (time_.Paused()) {
    EndPause();
  } else if (press.action == PadAction::Pause) {
    BeginPause();
  } else {
    Queue(press.key);
  }
}

// Paused, a key resumes and goes no further: neither as a key nor as the text it types. The
// window's own keys (F9, F11, F12, Alt+Enter, Ctrl+C) still act, and a modifier alone, which
// may begin one of them, waits for the key it goes with.
bool WindowHost::ResumeByPress(const SDL_KeyboardEvent& press, WindowKeyAction action) {
  if (!time_.Paused() || press.repeat != 0) return false;
  if (action != WindowKeyAction::Key && action != WindowKeyAction::None &&
      action != WindowKeyAction::Pause) {
    return false;
  }
  if (IsModifierKey(press.keysym.scancode)) return false;
  // The text of this press is queued with it.
  SDL_FlushEvent(SDL_TEXTINPUT);
  EndPause();
  return true;
}

void WindowHost::BeginPause() {
  if (time_.Paused()) return;
  time_.Hold();
  // The picture first: a title that says "paused" comes with the card already shown.
  Show(MonotonicSeconds());
  ShowTitle("");
}

void WindowHost::EndPause() {
  time_.Release();
  Show(MonotonicSeconds());
  ShowTitle("");
}

void WindowHost::Queue(const std::string& key) {
  if (pending_.size() < TypeAheadCapacity) pending_.push_back(key);  // full: the newest drops
}

void WindowHost::PumpInput(KeyQueue& keys) {
  if (!open_) return;
  TakeEvents();
  for (; !pending_.empty(); pending_.pop_front()) keys.Push(pending_.front());
}

// Paused, the game's clock stands still and nothing is due until a key resumes; the window
// still blinks and serves its own keys meanwhile.
void WindowHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (!open_) return;
  time_.AtHostWait();
  // SDL's wait looks at the events before it sleeps: after one that ran out, nothing came, and
  // they are not looked at again until the next wait. A wait of our own looks at none: after
  // it the host looks when something came, and at least twice a second.
  bool lookAtEvents = true;
  for (;;) {
    if (lookAtEvents) TakeEvents();
    ServeSignals();
    if (reason == WaitReason::Key && !pending_.empty()) return;
    const double now_s = MonotonicSeconds();
    FollowTime(now_s);
    const double left_s = deadline_s - time_.Monotonic_s();
    if (!time_.Paused() && left_s <= 0) return;
    double until_s = NextWake(now_s);
    if (!time_.Paused()) until_s = std::min(until_s, now_s + left_s);
    const double wait_ms = std::min(std::ceil((until_s - now_s) * 1000), double{LongestWait_ms});
    const int timeout_ms = std::max(1, static_cast<int>(wait_ms));
    lookAtEvents = WaitForEvents(timeout_ms);
  }
}

// True when the events are to be looked at next.
bool WindowHost::WaitForEvents(int timeout_ms) {
  if (OwnWaitServes(displayWait_)) {
    // What SDL follows without the display saying so (gamepads plugged in, focus changes it
    // hands on later, an input method's text) is looked at after a quiet wait too, at times.
    return AwaitDisplay(*displayWait_, timeout_ms) ||
           MonotonicSeconds() - lastLook_s_ >= QuietLookInterval_s;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) != 1) return false;
  Handle(event);
  return true;
}

// Desktop fullscreen is asked of the window manager; where none runs, SDL would take the
// desktop's size for the window's while the window stays as it was, so the window is moved and
// sized over the desktop by hand instead, and put back after.
void WindowHost::ToggleFullscreen() {
  // The window manager's state, which it may also change by itself.
  const bool leaving =
      fullscreenByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullscreenByHand_) {
    FillDesktopByHand(false);
  } else if (!leaving && !WindowManaged(window_)) {
    FillDesktopByHand(true);
  } else {
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // No pointer over a fullscreen game; a window keeps it.
  SDL_ShowCursor(leaving ? SDL_ENABLE : SDL_DISABLE);
  RedrawAll();
}

void WindowHost::FillDesktopByHand(bool fill) {
  fullscreenByHand_ = fill;
  if (!fill) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_Rect desktop{0, 0, windowed_.w, windowed_.h};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop);
  SDL_SetWindowPosition(window_, desktop.x, desktop.y);
  SDL_SetWindowSize(window_, desktop.w, desktop.h);
}

void WindowHost::ToggleMute() {
  muted_ = !muted_;
  time_.SetMuted(muted_);
  if (noteUntil_s_ == 0) ShowTitle("");
}

// The picture as the window shows it, without the bars.
void WindowHost::SaveScreenshot() {
  std::string error = "the window has no pixels";
  std::vector<std::uint8_t> rgb;
  if (surface_ != nullptr && picture_.width > 0) {
    const DevicePixels canvas = Canvas();
    rgb.reserve(static_cast<std::size_t>(picture_.width) * picture_.height * 3);
    for (int y = picture_.y; y < picture_.y + picture_.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch);
      for (int x = picture_.x; x < picture_.x + picture_.width; ++x) {
        for (const int shift : {canvas.redShift, canvas.greenShift, canvas.blueShift}) {
          rgb.push_back(static_cast<std::uint8_t>(row[x] >> shift));
        }
      }
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = ScreenshotName(title_, local, [](const std::string& candidate) {
    return access(candidate.c_str(), F_OK) == 0;
  });
  if (!rgb.empty() && WriteRgbPng(name, rgb, picture_.width, picture_.height, error)) {
    ShowTitle("saved " + name);
  } else {
    ShowTitle("no screenshot: " + error);
  }
}

void WindowHost::ShowTitle(const std::string& note) {
  std::string title = title_;
  if (muted_) title += " (sound off)";
  if (time_.Paused()) title += " - paused";
  if (!note.empty()) title += " - " + note;
  noteUntil_s_ = note.empty() ? 0 : MonotonicSeconds() + TitleNote_s;
  SDL_SetWindowTitle(window_, title.c_str());
}

void WindowHost::PlaySound(const ToneEvent& tone) { time_.Queue(tone); }

void WindowHost::StopSounds() { time_.Cut(); }

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const FrontEndOptions& options, std::string_view title,
                                     std::string& error) {
  auto host = std::make_unique<WindowHost>();
  if (!host->Open(options, title, error)) return nullptr;
  return host;
}
