// Handing over a key script on a virtual clock, for the headless host and the web page's test
// mode alike: a key only at a wait that follows an empty key read, after the pauses before it
// have passed, so that loops that empty the type-ahead see one key at a time and both hosts see
// the same keys at the same ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/headless/key_script.h"
#include "console/host/model.h"

// Why a streamed script stopped giving steps.
enum class ScriptFault {
  None,
  Unreadable,  // reading the stream failed
  Bad,         // the stream held a bad token
};

struct ScriptedKeys {
  std::vector<ScriptStep> steps;
  std::size_t next = 0;
  std::int64_t keyNotBefore_us = 0;
  bool pending = false;  // a key is due at the next key read
  bool starved = false;  // the program read an empty keyboard since the last key
  // A stream read for more steps, as they are needed, once `steps` are used; -1 for none.
  int stream = -1;
  KeyScriptReader streamed;
  ScriptFault fault = ScriptFault::None;  // the stream gives no more steps after one
  std::string faultText;
};

// At a key read: the key due goes to `keys`; an empty read is noted.
void PumpScriptedKeys(ScriptedKeys& script, KeyQueue& keys, std::int64_t now_us);

// At a wait: true when a key has just become due, and the wait should return at once so the
// program's next read takes it (a key already due waits for that read, and the clock moves on).
// Pauses are stepped over on the way, at most KeyScriptPausesPerWait of them.
bool ScriptedKeyDue(ScriptedKeys& script, std::int64_t now_us);

// Whether the script has a step left (a key or a pause), reading more of a stream when the
// steps at hand are used; blocks until the stream gives a step or ends. False on a fault.
bool ScriptStepLeft(ScriptedKeys& script);

// A key typed after the script was used up, handed over as the script's next key.
void AppendScriptedKey(ScriptedKeys& script, const std::string& key);
