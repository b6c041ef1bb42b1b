// The one interface through which a real host sounds the tone timeline: the terminal and the
// window drive their sound through it, and so will the hosts to come (a web host through Web
// Audio). Tones are placed on the clock the player was made with (the host's NowMonotonic).
#pragma once

#include <memory>

#include "console/host/model.h"

struct TonePlayer {
  virtual ~TonePlayer() = default;
  // A tone of the timeline, from the host's PlaySound. Muted, it stays silent.
  virtual void Queue(const ToneEvent& tone) = 0;
  // Stops what sounds and drops what is queued, from the host's StopSounds.
  virtual void Cut() = 0;
  // The player's sound switch (F9).
  virtual void SetMuted(bool muted) = 0;
  // Called at every wait of the host, before it sleeps.
  virtual void AtHostWait() = 0;
};

// A player on the default sound device, opened now (the window opens its sound with its video);
// nullptr when there is no device, and the host stays silent.
std::unique_ptr<TonePlayer> OpenDeviceTonePlayer(bool muted);
