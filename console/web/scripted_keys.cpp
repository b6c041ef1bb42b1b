// The headless host's rule for handing over scripted keys, on the page's virtual clock.
#include "console/web/scripted_keys.h"

// ScriptedKeyDue sets `pending` only with a step left, so `next` is in range here. Clearing
// `starved` means the program must read an empty keyboard again before the next key, and that
// key's pauses count from this read.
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

bool ScriptStepLeft(const ScriptedKeys& script) { return script.next < script.steps.size(); }

bool ScriptedKeyDue(ScriptedKeys& script, std::int64_t now_us) {
  if (script.pending || !script.starved) return false;
  for (int stepped = 0; ScriptStepLeft(script) && script.steps[script.next].key.empty();
       ++stepped) {
    // The pauses left over wait for a later call, which goes on from the `next` and
    // `keyNotBefore_us` reached here.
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
