// The headless host's rule for handing over scripted keys, on the page's virtual clock.
#include "console/web/scripted_keys.h"

#include <cmath>

#include "console/host_support/virtual_clock.h"

namespace {

// Pauses stepped over in one wait at most, as on the headless host.
constexpr int PausesPerWait = 4096;

std::int64_t After(std::int64_t from_us, double pause_s) {
  const double pause_us = std::round(pause_s * MicrosPerSecond);
  if (!(pause_us > 0)) return from_us;
  if (!(pause_us < static_cast<double>(INT64_MAX - from_us))) return INT64_MAX;
  return from_us + static_cast<std::int64_t>(pause_us);
}

}  // namespace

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
    if (stepped == PausesPerWait) return false;
    script.keyNotBefore_us = After(script.keyNotBefore_us, script.steps[script.next].pause_s);
    ++script.next;
  }
  script.pending = ScriptStepLeft(script) && script.keyNotBefore_us <= now_us;
  return script.pending;
}

void AppendScriptedKey(ScriptedKeys& script, const std::string& key) {
  script.steps.push_back({key, 0});
}
