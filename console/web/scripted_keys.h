// The key script of the page's test mode, handed over as the headless host hands over its own:
// a key only at a wait that follows an empty key read, after the pauses before it have passed
// on the virtual clock, so that the page and a headless run of the same script see the same keys
// at the same ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/headless/key_script.h"
#include "console/host/model.h"

struct ScriptedKeys {
  std::vector<ScriptStep> steps;
  std::size_t next = 0;
  std::int64_t keyNotBefore_us = 0;
  bool pending = false;  // a key is due at the next key read
  bool starved = false;  // the program read an empty keyboard since the last key
};

// At a key read: the key due goes to `keys`; an empty read is noted.
void PumpScriptedKeys(ScriptedKeys& script, KeyQueue& keys, std::int64_t now_us);

// At a wait: true when a key has just become due, and the wait should return at once so the
// program's next read takes it (a key already due waits for that read, and the clock moves on).
bool ScriptedKeyDue(ScriptedKeys& script, std::int64_t now_us);

// Whether the script has a step left (a key or a pause).
bool ScriptStepLeft(const ScriptedKeys& script);

// A key typed after the script was used up, handed over as the script's next key.
void AppendScriptedKey(ScriptedKeys& script, const std::string& key);
