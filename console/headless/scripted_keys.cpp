// One rule for handing over scripted keys, on whichever virtual clock the host keeps.
#include "console/headless/scripted_keys.h"

void PumpScriptedKeys(ScriptedKeys& script, KeyQueue& keys, std::int64_t now_us) {
  if (script.pending) {
    script.pending = false;
    keys.Push(script.steps[script.next].key);
    ++script.next;
    script.keyNotBefore_us = now_us;
    script.starved = false;
  } else if (keys.keys.empty()) {
    script.starved = true;
  }
}

namespace {

// Replaces the used steps with the next whole tokens of the stream; false on a fault.
bool ReadMoreSteps(ScriptedKeys& script) {
  script.steps.clear();  // a stream's steps are dropped once used
  script.next = 0;
  std::string error;
  if (!ReadKeyScriptPiece(script.stream, script.streamed, error)) {
    script.fault = ScriptFault::Unreadable;
  } else if (!script.streamed.TakeSteps(script.steps, error)) {
    script.fault = ScriptFault::Bad;
  }
  script.faultText = error;
  return script.fault == ScriptFault::None;
}

}  // namespace

bool ScriptStepLeft(ScriptedKeys& script) {
  while (script.next == script.steps.size() && script.stream >= 0 &&
         script.fault == ScriptFault::None && !script.streamed.Finished()) {
    if (!ReadMoreSteps(script)) return false;
  }
  return script.fault == ScriptFault::None && script.next < script.steps.size();
}

bool ScriptedKeyDue(ScriptedKeys& script, std::int64_t now_us) {
  if (script.pending || !script.starved) return false;
  for (int stepped = 0; ScriptStepLeft(script) && script.steps[script.next].key.empty();
       ++stepped) {
    if (stepped == KeyScriptPausesPerWait) return false;
    script.keyNotBefore_us =
        KeyScriptPauseEnd(script.keyNotBefore_us, script.steps[script.next].pause_s);
    ++script.next;
  }
  script.pending = ScriptStepLeft(script) && script.keyNotBefore_us <= now_us;
  return script.pending;
}

void AppendScriptedKey(ScriptedKeys& script, const std::string& key) {
  script.steps.push_back({key, 0});
}
