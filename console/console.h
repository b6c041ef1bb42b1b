// The console: the only door the games have to the screen, keyboard, clock, speaker and files.
// Every operation runs to completion and reports a Status. Unless the caller has switched error
// trapping on, a failing operation stops the program with a message naming the error.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_mode.h"
#include "console/status.h"

struct Host;

// ---- Start and end ---------------------------------------------------------------------------

// Binds the console to a host and resets the whole model to its power-on state.
void StartConsole(Host& host);
// Presents what is left to show and lets the host restore the terminal or close its window.
void StopConsole();
// The name that fatal-stop messages begin with.
void SetProgramName(std::string_view name);
// Ends the program with status 1: drops an unfinished file write, restores the host and has
// "<program>: <message>" said on standard error.
[[noreturn]] void FatalStop(std::string_view message);
// FatalStop for a display that cannot show the program: `lack` says what it cannot show, and the
// host adds what the player can try instead.
[[noreturn]] void StopForDisplay(std::string_view lack);

// Has "<program>: <message>" said on standard error when the program ends, however it ends, once
// the host is restored; the same message noted again is said once.
void SayAtEnd(std::string_view message);

// With trapping on, failures are only reported as a Status (the caller handles them);
// with it off (the default), a failure is a fatal stop naming the error.
void SetErrorTrap(bool on);
bool ErrorTrapOn();

// ---- Text screen -----------------------------------------------------------------------------

inline constexpr std::nullopt_t Keep = std::nullopt;
using Opt = std::optional<int>;

enum class LineEnd { No, Yes };

Status SetTextWidth(int columns);
Status SetColour(Opt foreground, Opt background = Keep);
Status MoveCursor(Opt row, Opt column = Keep, Opt visible = Keep, Opt firstLine = Keep,
                  Opt lastLine = Keep);
Status ClearScreen();
Status PrintText(std::string_view text, LineEnd lineEnd = LineEnd::No);

// One value for PrintFormatted: a number or a text.
struct FormatValue {
  bool isText = false;
  double number = 0;
  std::string text;
  FormatValue(double n) : number(n) {}                   // NOLINT(google-explicit-constructor)
  FormatValue(int n) : number(n) {}                      // NOLINT(google-explicit-constructor)
  FormatValue(const char* t) : isText(true), text(t) {}  // NOLINT(google-explicit-constructor)
  FormatValue(std::string t) : isText(true), text(std::move(t)) {}  // NOLINT
};
Status PrintFormatted(std::string_view formatTemplate, std::initializer_list<FormatValue> values,
                      LineEnd lineEnd = LineEnd::No);
// The text PrintFormatted would write, without writing it.
std::string FormatText(std::string_view formatTemplate, const std::vector<FormatValue>& values);

Status TabTo(int column);
int CursorRow();
int CursorColumn();
// Whether the last column of the row was just written: the cursor moves to the next row at the
// next character, and CursorColumn() reads 1 until then.
bool CursorWrapPending();
int TextColumns();
// The colours that SetColour last set: foreground 0-31 (16-31 blinking), background 0-7.
int ForegroundColour();
int BackgroundColour();
// The attribute byte of the cell under the cursor: foreground in bits 0-3, background in 4-6,
// blink in bit 7.
std::uint8_t AttributeUnderCursor();

// ---- Keyboard --------------------------------------------------------------------------------

// An empty text when no key waits, one character for an ordinary key, or the character 0
// followed by the scan code for an extended key.
std::string ReadKey();
// Shows the prompt, lets the user type and edit a line of at most `longest` characters (keys
// past it are ignored), returns it without its end.
Status ReadLine(std::string_view prompt, std::string& line, std::size_t longest = 255);

// ---- Clock, date and random numbers ----------------------------------------------------------

// Seconds since midnight, in clock ticks of 1/18.2 s, to the hundredth.
float ClockSeconds();
// Reads the clock until `done(reading, context)` holds and returns that reading: what a loop of
// ClockSeconds() calls would return, but the host learns how long the wait is and sleeps once.
using ClockTest = bool (*)(float reading, const void* context);
float ClockSecondsWhen(ClockTest done, const void* context);
std::string DateText();  // "mm-dd-yyyy"
std::string TimeText();  // "hh:mm:ss"
float Random();
void SeedRandom(double seed);

// ---- Files (one channel) ---------------------------------------------------------------------

enum class FileMode { Reading, Writing };
enum class FileStyle { Plain, Quoted };

// One item of a file line: a number or a text, as for PrintFormatted.
using FileItem = FormatValue;

// A number as the plain style writes it: the sign place (a blank or a minus), up to 7
// significant digits with no 0 before the point of a fraction, then one blank.
std::string PlainNumberText(double number);

// The folder that file names are taken relative to; empty for the current directory.
void SetFileFolder(std::string_view folder);
// A symbolic link in place of the file is followed only when it is the player's own and names a
// file of theirs in the same folder; any other is neither read nor written through
// (PermissionDenied), since another user may have made it to aim a save elsewhere.
Status OpenFile(std::string_view name, FileMode mode);
// Why the last OpenFile refused a symbolic link ("a symbolic link of another user, not
// followed"); empty when it refused none.
std::string LinkRefusal();
Status WriteLine(std::initializer_list<FileItem> items, FileStyle style);
Status ReadItem(std::string& text);
Status ReadItem(float& number);
// Whether the item just read was the last of its line: a line end or the end of the file
// followed it. Lets a reader that expects a fixed number of items a line tell a short line.
bool LastItemEndedLine();
// Passes over what is left of the line the last read came from (nothing when it ended its line),
// whatever it holds, so that a reader can go on after a line it cannot use: bytes no text file
// holds and an overlong item go with it, up to 64 KiB; a longer line breaks the channel
// (DeviceIOError). A read error of the system is not passed over: it is reported again.
Status SkipRestOfLine();
Status CloseFile();

// ---- Tones and music -------------------------------------------------------------------------

// Frequency 37-32767 Hz, length in clock ticks; length 0 stops the sound and empties the queue.
Status PlayTone(double frequency_hz, double length_ticks);
Status PlayMusic(std::string_view musicText);

// ---- Graphics screen -------------------------------------------------------------------------

// A captured rectangle of pixel attributes.
struct ImageBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
};

Status SetScreenMode(ScreenMode mode);
Status SetPalette(int attribute, int colour);
Status DrawCircle(double x, double y, double radius, int attribute,
                  std::optional<double> startAngle = std::nullopt,
                  std::optional<double> endAngle = std::nullopt);
Status FloodFill(int x, int y, int fillAttribute, int borderAttribute);
Status DrawBox(int x1, int y1, int x2, int y2, int attribute);
Status PlotPixel(int x, int y, int attribute);
Status CaptureImage(int x1, int y1, int x2, int y2, ImageBuffer& image);
Status DrawImageXor(int x, int y, const ImageBuffer& image);
Status DrawImageReplace(int x, int y, const ImageBuffer& image);
