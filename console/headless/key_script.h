// Key scripts for the headless host: key names, single characters, quoted texts and waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most a key script file may hold, and the longest token a streamed script may hold at once;
// a replay script of a long game takes a few hundred kilobytes.
inline constexpr std::size_t KeyScriptLimitBytes = 4 << 20;
// A streamed script is read this much at a time.
inline constexpr std::size_t KeyScriptPieceBytes = 64 * 1024;

// Pauses stepped over in one wait at most: an endless run of them on a stream must not hold up
// the clock.
inline constexpr int KeyScriptPausesPerWait = 4096;

// `from_us` plus a script's pause, held at the largest count instead of running over.
std::int64_t KeyScriptPauseEnd(std::int64_t from_us, double pause_s);

// One step of a script: a key text to type, or a pause of virtual seconds before the next key.
struct ScriptStep {
  std::string key;  // as ReadKey returns it; empty for a pause
  double pause_s = 0;
};

// Parses whitespace-separated tokens: a key name (Enter Esc Space Tab Shift+Tab Backspace Up
// Down Left Right Home End PgUp PgDn F1..F10), a single character (UTF-8 letters of code page
// 437 included), a "double-quoted text" typed character by character, or wait:S.
// Returns false with `error` naming the first bad token.
bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>& steps, std::string& error);

// A key script taken a piece at a time: each token's steps as soon as the token is whole, so a
// script streamed from a pipe is used as it arrives and never held whole.
class KeyScriptReader {
 public:
  // Adds the next bytes of the script.
  void Add(std::string_view bytes);
  // Says that no more bytes follow.
  void Finish();
  // Appends the steps of every whole token so far; false with `error` at a bad token, a NUL
  // byte (no text holds one: a device such as /dev/zero), or when one token grows past
  // KeyScriptLimitBytes.
  bool TakeSteps(std::vector<ScriptStep>& steps, std::string& error);
  // Finish() was said and every token was taken.
  bool Finished() const;

 private:
  std::string pending_;  // the start of a token not yet whole
  bool finished_ = false;
  bool nul_ = false;  // a NUL byte came
};

// Opens the key script `file`: a regular file is read whole (at most KeyScriptLimitBytes) into
// `steps`; any other stream that can be read (a pipe, a named pipe, /dev/null, a terminal) is
// left open in `stream`, to be read as the run needs its keys, as standard input is for "-". A
// folder is refused; false with `error` saying why.
bool OpenKeyScript(const std::string& file, std::vector<ScriptStep>& steps, int& stream,
                   std::string& error);
// Whether `fd` (standard input for --keys -) may feed a streamed script: anything but a folder
// (a device that never ends, such as /dev/zero, ends the run at its first NUL byte); false with
// `error` otherwise.
bool CanStreamKeyScript(int fd, std::string& error);
// Reads the next piece of a streamed script from `fd` into `reader` (Finish at its end); blocks
// until bytes arrive. False with `error` on a read error.
bool ReadKeyScriptPiece(int fd, KeyScriptReader& reader, std::string& error);
