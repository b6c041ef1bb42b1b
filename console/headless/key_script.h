// Key scripts for the headless host: key names, single characters, quoted texts and waits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most a key script file may hold, and the longest token a streamed script may hold at once;
// a replay script of a long game takes a few hundred kilobytes.
inline constexpr std::size_t KeyScriptLimitBytes = 4 << 20;
// A streamed script is read this much at a time.
inline constexpr std::size_t KeyScriptPieceBytes = 64 * 1024;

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
  // Appends the steps of every whole token so far; false with `error` at a bad token, or when
  // one token grows past KeyScriptLimitBytes.
  bool TakeSteps(std::vector<ScriptStep>& steps, std::string& error);
  // Finish() was said and every token was taken.
  bool Finished() const;

 private:
  std::string pending_;  // the start of a token not yet whole
  bool finished_ = false;
};

// Reads and parses a key script file: a regular file of at most KeyScriptLimitBytes. A folder,
// a device, a named pipe or a longer file is refused; false with `error` saying why.
bool LoadKeyScriptFile(const std::string& file, std::vector<ScriptStep>& steps, std::string& error);
// Whether `fd` (standard input for --keys -) may feed a streamed script: a file, a pipe, a socket
// or a terminal, not a device that never ends; false with `error` otherwise.
bool CanStreamKeyScript(int fd, std::string& error);
// Reads the next piece of a streamed script from `fd` into `reader` (Finish at its end); blocks
// until bytes arrive. False with `error` on a read error.
bool ReadKeyScriptPiece(int fd, KeyScriptReader& reader, std::string& error);
