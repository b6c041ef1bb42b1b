// Key scripts for the headless host: key names, single characters, quoted texts and waits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
