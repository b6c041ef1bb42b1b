// The web host: the frame on the page's canvas, the page's keys, Web Audio and the browser's
// storage. Its waits give the browser its turn (Asyncify: the run's stack is put aside while the
// page sleeps). With a key script it runs on a virtual clock as the headless host does, still
// drawing every frame, so that a test in the browser sees what a headless run sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/headless/key_script.h"
#include "console/host/host.h"

struct WebOptions {
  bool mute = false;
  std::string scoreFile;    // the program's score file ("GORVANE.TOP"); empty for none
  std::string scoreFolder;  // the run's folder, where the stored score file is put
  bool scripted = false;    // the test mode: a virtual clock from `start`, keys from `keys`
  WallTime start;
  std::vector<ScriptStep> keys;
};

// Opens the host on the page; nullptr with `error` when the run cannot start. `note` gets what
// the player should know but that does not stop the run (no storage for the scores).
std::unique_ptr<Host> OpenWebHost(const WebOptions& options, std::string& error, std::string& note);
