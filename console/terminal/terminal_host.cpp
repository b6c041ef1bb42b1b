// The terminal host: ncursesw for the keys, the terminal's set-up and the drawing of each frame
// into its window, the cell writer for the bytes of the frames, block symbols (or a sixel or
// kitty picture where the terminal shows pixels) for the graphics screen, SDL2 audio for the tones
// (loaded at the first sound); idle waits sleep in ppoll(2) on the terminal and a signal pipe, and
// every way out puts the terminal back as it was.
#include "console/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "console/host/cp437.h"
#include "console/host_support/blink.h"
#include "console/host_support/key_card.h"
#include "console/host_support/lazy_tone_output.h"
#include "console/host_support/monotonic_clock.h"
#include "console/host_support/paused_time.h"
#include "console/host_support/signal_end.h"
#include "console/terminal/cell_glyphs.h"
#include "console/terminal/cell_writer.h"
#include "console/terminal/colour_map.h"
#include "console/terminal/curses_cells.h"
#include "console/terminal/curses_frame.h"
#include "console/terminal/escape_keys.h"
#include "console/terminal/graphics_view.h"
#include "console/terminal/key_decode.h"
#include "console/terminal/no_scrolling.h"
#include "console/terminal/pixel_view.h"
#include "console/terminal/terminal_codes.h"
#include "console/terminal/terminal_query.h"
#include "console/terminal/terminal_signals.h"
#include "console/terminal/terminal_title.h"
#include "console/terminal/text_view.h"

namespace {

constexpr int NeededRows = 25;
constexpr int NeededColumns = 80;
constexpr int EscapeDelay_ms = 25;
// Terminals answer in milliseconds; one that says nothing costs this once at the start.
constexpr double AnswerTimeout_s = 1.0;

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*) -1 for a name that is not a string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
}

// A hang-up here is the terminal's own going away, said as such.
const char* EndingText(int signal) {
  if (signal == SIGHUP) return "the terminal hung up";
  const char* text = SignalEndText(signal);
  return *text != '\0' ? text : nullptr;  // Ctrl+C needs no words
}

class TerminalHost;
TerminalHost* openHost = nullptr;  // for the exit hook: a game that calls exit() still restores
void ShutdownAtExit();

class TerminalHost final : public Host {
 public:
  ~TerminalHost() override { Shutdown(); }

  bool Open(const FrontEndOptions& options, std::string& error);

  void Present(const ConsoleModel& model) override;
  void PumpInput(KeyQueue& keys) override;
  double NowMonotonic() override { return time_.Monotonic_s(); }
  WallTime WallClock() override;
  double SecondsSinceMidnight() override;
  void WaitUntil(double deadline_s, WaitReason reason) override;
  // A terminal without colour still shows the plain 80-column screen, as a monochrome
  // display does; only the 40-column colour screen needs colour.
  bool CanShowColourText(int columns) override {
    return columns == 80 || (look_.colour && look_.colours >= 8);
  }
  // A picture shows every palette exactly, whatever colours the terminal's text has.
  bool CanSetPalette() override {
    return pixels_.protocol != PixelProtocol::None || (look_.colour && terminalColours_ >= 256);
  }
  bool CanShowGraphics() override {
    return pixels_.protocol != PixelProtocol::None || (look_.colour && look_.colours >= 8);
  }
  std::string DisplayAdvice() override;
  void PlaySound(const ToneEvent& tone) override;
  void StopSounds() override;
  void Shutdown() override;

 private:
  bool StartScreen(std::string& error);
  void ServeSignals();
  void Suspend();
  void Resume();
  bool TakeNewSize();  // follows the terminal's size; true when it changed
  bool TooSmall() const { return LINES < NeededRows || COLS < NeededColumns; }
  void HoldWhileTooSmall();
  void Redraw(bool full);
  void ShowFrame();
  void DrawNotice();
  void DrawModel(const ConsoleModel& model);
  void AskForPixels(PixelChoice choice);
  bool ShowsPicture();
  void SendPicture(bool whole);
  void SkipTerminalString();
  void DrawKeyCard();
  bool PollInput(double timeout_s);
  void CheckHangUp(short events);
  void ReadKeys();
  void TakeKey(int status, wint_t key);
  void TakeEscape();
  void Deliver(const DecodedKey& decoded);
  bool BlinkOn() const;
  void BeginPause();
  void EndPause();
  void ShowTitle();
  bool WriteOut(const std::string& bytes) const;

  SCREEN* screen_ = nullptr;
  bool open_ = false;
  TerminalLook look_;
  int terminalColours_ = 0;
  int wakeFd_ = -1;
  const ConsoleModel* model_ = nullptr;  // the model last presented, for redraws of our own
  bool showsBlink_ = false;
  bool blinkShownOn_ = true;
  bool muted_ = false;
  std::string name_;                  // the program's, for the terminal's title
  std::vector<std::string> keyCard_;  // shown while paused
  TitleSequences titles_;
  bool titleSet_ = false;  // the title is ours: it is cleared (or restored) at the end
  std::string resetBytes_;
  TerminalCodes codes_;
  CellScreen cells_;                 // what the terminal shows, as the frames left it
  CellGrid frame_;                   // the frame read back from ncurses' window
  std::string frameBytes_;           // its bytes, for one write
  std::deque<std::string> pending_;  // typed keys not yet handed to the console
  GraphicsViewPtr graphics_;
  PixelView pixels_;
  std::string pixelNote_;      // said on standard error at the end, once the terminal is restored
  bool pictureDrawn_ = false;  // the last redraw left the board to the picture
  PausedTime time_;  // the game's clocks and its tones (a device opened at the first sound)
};

bool TerminalHost::Open(const FrontEndOptions& options, std::string& error) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "standard input and output must be a terminal (or run with --headless)";
    return false;
  }
  // Only the character set: numbers must keep their point whatever the locale.
  std::setlocale(LC_CTYPE, "");
  look_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  muted_ = options.mute;
  name_ = std::string(options.title);
  keyCard_ = KeyCardRows(options.keys, false);
  time_.SetTones(std::make_unique<LazyToneOutput>(options.mute));
  SaveTerminalSettings(STDIN_FILENO);
  wakeFd_ = InstallTerminalSignals(error);
  if (wakeFd_ < 0) return false;
  AskForPixels(options.pixels);
  if (!StartScreen(error)) return false;
  graphics_ = MakeGraphicsView();
  open_ = true;
  openHost = this;
  static const bool exitHookSet = std::atexit(ShutdownAtExit) == 0;
  (void)exitHookSet;
  Redraw(true);
  if (muted_) ShowTitle();
  return true;
}

// Asked before ncurses reads any key; inside tmux or screen, which pass no pictures on, auto asks
// nothing.
void TerminalHost::AskForPixels(PixelChoice choice) {
  const bool multiplexer =
      InsideMultiplexer(std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM"));
  if (choice == PixelChoice::Off || (choice == PixelChoice::Auto && multiplexer)) return;
  bool answered = false;
  pixels_.answers = AskTerminal(STDIN_FILENO, STDOUT_FILENO, AnswerTimeout_s, answered);
  pixels_.protocol = ChooseProtocol(choice, pixels_.answers, multiplexer);
  if (pixels_.answers.cellWidth == 0) TakeCellSize(pixels_, STDOUT_FILENO);
  if (pixels_.protocol != PixelProtocol::None && pixels_.answers.cellWidth == 0) {
    // No picture can be placed without the cells' size; a choice made on the command line is
    // told why it was not followed.
    if (choice != PixelChoice::Auto) {
      pixelNote_ = "--pixels=" + std::string(ProtocolName(pixels_.protocol)) +
                   ": the terminal gives no cell size, so the board is drawn in symbols";
    }
    pixels_.protocol = PixelProtocol::None;
  }
}

bool TerminalHost::ShowsPicture() {
  return model_ != nullptr && model_->mode == ScreenMode::Graphics && !TooSmall() &&
         PictureFits(pixels_, LINES, COLS);
}

bool TerminalHost::StartScreen(std::string& error) {
  const char* term = std::getenv("TERM");
  const std::string termName = term != nullptr ? term : "";
  {
    // ncurses reads the entry here and decides then whether it may scroll lines.
    const EntryWithoutScrolling entry(termName);
    const char* ownTerminfo = std::getenv("TERMINFO");
    const std::string savedTerminfo = ownTerminfo != nullptr ? ownTerminfo : "";
    const bool hadTerminfo = ownTerminfo != nullptr;
    if (!entry.Folder().empty()) setenv("TERMINFO", entry.Folder().c_str(), 1);
    screen_ = newterm(nullptr, stdout, stdin);
    if (hadTerminfo) {
      setenv("TERMINFO", savedTerminfo.c_str(), 1);
    } else {
      unsetenv("TERMINFO");
    }
  }
  if (screen_ == nullptr) {
    error = "cannot drive this terminal (TERM=" + termName + ")";
    return false;
  }
  if (TerminfoString("cup").empty()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    error = "this terminal cannot place the cursor (TERM=" + termName + ")";
    return false;
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(EscapeDelay_ms);
  BindKnownEscapeSequences();
  look_.colour = has_colors();
  if (look_.colour) {
    start_color();
    // The terminal's own colours around the screen, and shorter resets after each update.
    use_default_colors();
  }
  terminalColours_ = look_.colour ? COLORS : 0;
  // Direct-colour terminals number their colours as RGB values after a few basic ones.
  look_.direct = terminalColours_ > 256;
  look_.colours = look_.direct ? 16 : terminalColours_;
  for (int colour = 0; colour < 16; ++colour) {
    look_.textColours[colour] =
        look_.direct ? DirectTextColour(colour) : TerminalTextColour(colour, look_.colours);
  }
  resetBytes_ = TerminfoString("rmcup") + TerminfoString("sgr0") + TerminfoString("cnorm") +
                TerminfoString("rmkx");
  SetEmergencyReset(resetBytes_);
  titles_ = TitleSequencesFor(termName, TerminfoString("tsl"), TerminfoString("fsl"));
  codes_ = ReadTerminalCodes(look_.utf8);
  // ncurses' own start (the alternate screen, the keypad's mode) goes out with a first update of
  // its blank window; the frames after it are the cell writer's.
  refresh();
  return true;
}

void TerminalHost::Shutdown() {
  if (!open_) return;
  open_ = false;
  if (openHost == this) openHost = nullptr;
  time_.SetTones(nullptr);
  // The frames leave their last look in force; ncurses, which never saw it, would not undo it.
  std::string plain;
  WritePlainPen(cells_, codes_, plain);
  WriteOut(plain);
  curs_set(1);
  endwin();
  std::fflush(stdout);
  if (titleSet_) WriteOut(TitleBytes(titles_, "") + titles_.restore);
  titleSet_ = false;
  RestoreTerminalSettings();
  if (!pixelNote_.empty()) std::fprintf(stderr, "%s: %s\n", name_.c_str(), pixelNote_.c_str());
  pixelNote_.clear();
}

// F9's state and the pause where the player sees them without a change to the game's screen:
// "gorvane (sound off)", "gorvane - paused", and "gorvane" again when both are over. The title is
// left alone until the first of them.
void TerminalHost::ShowTitle() {
  if (titles_.open.empty() || name_.empty()) return;
  if (!titleSet_) {
    titleSet_ = true;
    WriteOut(titles_.save);
    SetEmergencyReset(resetBytes_ + TitleBytes(titles_, "") + titles_.restore);
  }
  std::string title = name_;
  if (muted_) title += " (sound off)";
  if (time_.Paused()) title += " - paused";
  WriteOut(TitleBytes(titles_, title));
}

// Bytes beside ncurses' own output, which it flushes whenever it writes (set-up, the cursor's
// shape). False when the terminal took not all of them.
bool TerminalHost::WriteOut(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd writable{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&writable, 1, 1000) > 0) continue;
    }
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

void TerminalHost::ServeSignals() {
  const int signal = PendingEndSignal();
  if (signal != 0) {
    // The program ends the process by the same signal once the terminal is restored.
    const char* text = EndingText(signal);
    EndRun(SignalExit(signal), text != nullptr ? text : "", signal);
  }
  if (TakeSuspend()) Suspend();
  if (TakeResume()) Resume();
  if (TakeResize() && TakeNewSize()) Redraw(true);
}

// Ctrl+Z: the terminal as the shell had it and the process stopped until fg; then ncurses' modes
// back and the screen drawn again whole. A process the shell cannot stop (an orphaned one) goes on
// at once the same way.
void TerminalHost::Suspend() {
  std::string plain;
  WritePlainPen(cells_, codes_, plain);
  WriteOut(plain);
  endwin();
  StopAsSuspended();
  // ncurses resumes at its next update, which then has nothing but a blank window to show.
  erase();
  refresh();
  TakeResume();  // the SIGCONT that continued us, served here
  Resume();
}

// After a stop (ours or anyone's): the keypad's mode, which ncurses' resume leaves out, and the
// size, which may have changed meanwhile.
void TerminalHost::Resume() {
  keypad(stdscr, TRUE);
  TakeNewSize();
  Redraw(true);
}

std::string TerminalHost::DisplayAdvice() {
  if (CanSetPalette() && CanShowGraphics() && CanShowColourText(40)) return {};
  const char* term = std::getenv("TERM");
  const std::string named = "TERM=" + std::string(term != nullptr ? term : "");
  const std::string shows =
      look_.colour ? "gives " + std::to_string(terminalColours_) + " colours" : "gives no colour";
  return named + " " + shows +
         ": try a terminal with 256 colours (TERM=xterm-256color, or tmux) or --window";
}

bool TerminalHost::TakeNewSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  // ncurses answers with a KEY_RESIZE of its own, which then finds the size unchanged.
  resizeterm(size.ws_row, size.ws_col);
  TakeCellSize(pixels_, STDOUT_FILENO);
  return true;
}

bool TerminalHost::BlinkOn() const { return BlinkOnAt(MonotonicSeconds()); }

void TerminalHost::DrawNotice() {
  char sizeLine[64];
  std::snprintf(sizeLine, sizeof sizeLine, "This terminal is %d x %d.", COLS, LINES);
  char neededLine[64];
  std::snprintf(neededLine, sizeof neededLine, "The game needs at least %d x %d.", NeededColumns,
                NeededRows);
  const char* lines[] = {"Terminal too small", sizeLine, neededLine,
                         "Please make it larger; the game waits."};
  const int top = std::max(0, LINES / 2 - 2);
  for (int i = 0; i < 4; ++i) {
    const int length = static_cast<int>(std::strlen(lines[i]));
    mvaddnstr(top + i, std::max(0, (COLS - length) / 2), lines[i], COLS);
  }
  curs_set(0);
  leaveok(stdscr, TRUE);
}

void TerminalHost::DrawModel(const ConsoleModel& model) {
  const int top = (LINES - NeededRows) / 2;
  const int left = (COLS - NeededColumns) / 2;
  if (model.mode == ScreenMode::Graphics && pictureDrawn_) {
    showsBlink_ = false;
    DrawStatusRow(pixels_, look_, model);
  } else if (model.mode == ScreenMode::Graphics) {
    showsBlink_ = false;
    DrawGraphicsScreen(*graphics_, look_, model, LINES, COLS);
  } else {
    blinkShownOn_ = BlinkOn();
    showsBlink_ = DrawTextScreen(look_, model, top, left, blinkShownOn_);
  }
  PlaceTextCursor(model, top, left);
}

// Centred over the game's screen in the terminal's own colours; a redraw of the model takes it
// away again, cell for cell.
void TerminalHost::DrawKeyCard() {
  const int height = static_cast<int>(keyCard_.size());
  const int width = static_cast<int>(keyCard_.front().size());
  const int top = std::max(0, (LINES - height) / 2);
  const int left = std::max(0, (COLS - width) / 2);
  attrset(A_NORMAL);
  for (int row = 0; row < height && top + row < LINES; ++row) {
    std::string line;
    for (const char code : keyCard_[row]) {
      AppendUtf8(line, TerminalGlyph(static_cast<std::uint8_t>(code), look_.utf8));
    }
    mvaddnstr(top + row, left, line.c_str(), -1);
  }
  curs_set(0);
}

void TerminalHost::Redraw(bool full) {
  if (!open_) return;
  const bool picture = ShowsPicture();
  // A picture the screen no longer shows is cleared away with it.
  if (pictureDrawn_ && !picture) {
    full = true;
    WriteOut(PictureGoneBytes(pixels_));
  }
  pictureDrawn_ = picture;
  // The key card goes onto a cleared screen: the frame's writer would leave the picture showing
  // through the card's blanks, which it takes for blanks already there.
  if (picture && time_.Paused() && pixels_.shown.has_value()) full = true;
  // A screen drawn whole starts with a clear, which takes any picture with it.
  if (full) ForgetScreen(cells_);
  erase();
  if (TooSmall()) {
    showsBlink_ = false;
    DrawNotice();
  } else if (model_ != nullptr) {
    DrawModel(*model_);
  }
  if (time_.Paused() && !TooSmall()) DrawKeyCard();
  ShowFrame();
  if (picture) SendPicture(full);
}

// The window's cells to the terminal in one write. ncurses keeps a copy of the window as if it had
// sent it, so that reading keys, which refreshes a window changed since, sends nothing.
void TerminalHost::ShowFrame() {
  int cursorRow = -1;
  int cursorColumn = -1;
  ReadCursesFrame(stdscr, look_.colour, frame_, cursorRow, cursorColumn);
  wnoutrefresh(stdscr);
  frameBytes_.clear();
  WriteFrame(cells_, codes_, frame_, cursorRow, cursorColumn, frameBytes_);
  // A frame cut short leaves the screen unknown: the next one is drawn whole.
  if (!WriteOut(frameBytes_)) ForgetScreen(cells_);
}

// The picture after ncurses' update, which never writes into its cells. While the key card is
// shown the picture stays away (kitty would draw it over the card); the card's end draws the
// screen whole.
void TerminalHost::SendPicture(bool whole) {
  if (time_.Paused()) {
    WriteOut(PictureGoneBytes(pixels_));
    return;
  }
  std::string error;
  const std::string bytes = PictureBytes(pixels_, *model_, whole, error);
  if (!error.empty()) EndRun(ExitStatus::Error, "the board's picture: " + error);
  WriteOut(bytes);
}

void TerminalHost::Present(const ConsoleModel& model) {
  if (!open_) return;
  ServeSignals();
  model_ = &model;
  if (TooSmall()) {
    HoldWhileTooSmall();
    return;
  }
  Redraw(false);
}

void TerminalHost::HoldWhileTooSmall() {
  if (!TooSmall()) return;
  Redraw(true);
  while (TooSmall()) PollInput(-1.0);
  Redraw(true);
}

void TerminalHost::CheckHangUp(short events) {
  // Readable with nothing to read is the end of the input; so is a terminal that no longer
  // answers the question.
  int waiting = 0;
  const bool closed = (events & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
                      ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0;
  if (closed) EndRun(ExitStatus::Error, "the terminal hung up or its input closed");
}

// Sleeps until input, a signal or the time-out (negative: none); returns whether keys were read.
bool TerminalHost::PollInput(double timeout_s) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  timespec timeout{};
  if (timeout_s > 0) {
    const double whole_s = std::floor(timeout_s);
    timeout.tv_sec = static_cast<std::time_t>(whole_s);
    timeout.tv_nsec = static_cast<long>((timeout_s - whole_s) * 1e9);
  }
  const int ready = ppoll(watched, 2, timeout_s < 0 ? nullptr : &timeout, nullptr);
  if (ready < 0 && errno != EINTR)
    EndRun(ExitStatus::Error, std::string("ppoll: ") + std::strerror(errno));
  if (ready > 0 && watched[1].revents != 0) DrainWakeups();
  ServeSignals();
  if (ready <= 0 || watched[0].revents == 0) return false;
  CheckHangUp(watched[0].revents);
  ReadKeys();
  return true;
}

void TerminalHost::ReadKeys() {
  wint_t key = 0;
  for (int status = get_wch(&key); status != ERR; status = get_wch(&key)) TakeKey(status, key);
}

void TerminalHost::TakeKey(int status, wint_t key) {
  if (status == OK && key == 27) {
    TakeEscape();
  } else {
    Deliver(DecodeKey(status == KEY_CODE_YES, key, look_.utf8));
  }
}

// ncurses hands over an ESC when what follows is no sequence its terminal entry knows; the rest
// of the sequence is then read here. ncurses has already waited its escape delay for a lone ESC,
// so only a sequence begun gets a short wait for its next character.
void TerminalHost::TakeEscape() {
  std::u32string afterEscape;
  for (;;) {
    wint_t key = 0;
    timeout(afterEscape.empty() ? 0 : EscapeDelay_ms);
    const int status = get_wch(&key);
    nodelay(stdscr, TRUE);
    if (status != OK) {
      Deliver(UnfinishedEscape(afterEscape));
      if (status == KEY_CODE_YES) Deliver(DecodeKey(true, key, look_.utf8));
      return;
    }
    afterEscape.push_back(static_cast<char32_t>(key));
    if (afterEscape == U"_") {
      SkipTerminalString();
      return;
    }
    const EscapeMatch match = MatchEscapeSequence(afterEscape);
    if (!match.complete) continue;
    Deliver(match.key);
    // The character that ended the match without belonging to it is read again as a key.
    if (match.used < afterEscape.size()) unget_wch(static_cast<wchar_t>(afterEscape.back()));
    return;
  }
}

// ESC _ starts a string of the terminal's own (a late answer to the graphics query), never a key:
// it is read to its ESC \ and dropped.
void TerminalHost::SkipTerminalString() {
  bool afterEscape = false;
  for (;;) {
    wint_t key = 0;
    timeout(EscapeDelay_ms);
    const int status = get_wch(&key);
    nodelay(stdscr, TRUE);
    if (status != OK || (afterEscape && key == '\\')) return;
    afterEscape = key == 27;
  }
}

void TerminalHost::Deliver(const DecodedKey& decoded) {
  if (decoded.action == KeyAction::ToggleMute) {
    muted_ = !muted_;
    time_.SetMuted(muted_);
    ShowTitle();
  } else if (time_.Paused() && decoded.action != KeyAction::Resize &&
             decoded.action != KeyAction::Ignore) {
    EndPause();  // the key that resumes is not the game's
  } else if (decoded.action == KeyAction::Pause) {
    BeginPause();
  } else if (decoded.action == KeyAction::Resize) {
    if (TakeNewSize()) Redraw(true);
  } else if (decoded.action == KeyAction::Key && pending_.size() < TypeAheadCapacity) {
    pending_.push_back(decoded.text);  // a full keyboard buffer drops the newest key
  }
}

void TerminalHost::PumpInput(KeyQueue& keys) {
  if (!open_) return;
  ServeSignals();
  ReadKeys();
  for (; !pending_.empty(); pending_.pop_front()) keys.Push(pending_.front());
}

void TerminalHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (!open_) return;
  ServeSignals();
  HoldWhileTooSmall();
  time_.AtHostWait();
  // Paused, the game's clock stands still: nothing is due until a key resumes.
  while (time_.Paused()) {
    PollInput(-1.0);
    HoldWhileTooSmall();
  }
  for (;;) {
    if (reason == WaitReason::Key && !pending_.empty()) return;
    const double now_s = time_.Monotonic_s();
    if (now_s >= deadline_s) return;
    double until_s = deadline_s;
    if (showsBlink_) until_s = std::min(until_s, NextBlinkTurnAfter(now_s));
    // Sub-millisecond timeouts from the absolute deadline, so that ticks land on their boundary.
    PollInput(std::max(0.0, until_s - now_s));
    HoldWhileTooSmall();
    if (showsBlink_ && BlinkOn() != blinkShownOn_) Redraw(false);
  }
}

WallTime TerminalHost::WallClock() {
  ServeSignals();
  return time_.Wall();
}

double TerminalHost::SecondsSinceMidnight() {
  ServeSignals();
  return time_.SecondsSinceMidnight();
}

void TerminalHost::PlaySound(const ToneEvent& tone) { time_.Queue(tone); }

void TerminalHost::StopSounds() { time_.Cut(); }

// Time stops for the game until a key; the screen keeps the game's picture meanwhile.
void TerminalHost::BeginPause() {
  time_.Hold();
  // The screen first: a title that says "paused" comes with the card already shown.
  Redraw(false);
  ShowTitle();
}

// The whole screen again, so that whatever the card covered is sent anew whatever drew it.
void TerminalHost::EndPause() {
  time_.Release();
  Redraw(true);
  ShowTitle();
}

void ShutdownAtExit() {
  if (openHost != nullptr) openHost->Shutdown();
}

}  // namespace

std::unique_ptr<Host> MakeTerminalHost(const FrontEndOptions& options, std::string& error) {
  auto host = std::make_unique<TerminalHost>();
  if (!host->Open(options, error)) return nullptr;
  return host;
}
