// The tone timeline played on the sound device through the SDL2 audio subsystem alone (no
// window). Tones are placed by MonotonicSeconds(); without a device everything stays silent.
#pragma once

#include <memory>

#include "console/host/model.h"

struct ToneOutput;

struct ToneOutputDeleter {
  void operator()(ToneOutput* output) const;
};
using ToneOutputPtr = std::unique_ptr<ToneOutput, ToneOutputDeleter>;

// Opens the default sound device; nullptr when there is none (the caller stays silent).
ToneOutputPtr OpenToneOutput(bool muted);
// Schedules one tone (a rest only keeps the time line); `tone.start_s` is on MonotonicSeconds.
void QueueTone(ToneOutput& output, const ToneEvent& tone);
// Stops what sounds and drops what is queued.
void CutTones(ToneOutput& output);
void SetTonesMuted(ToneOutput& output, bool muted);
// Pauses the device when nothing is left to play (SDL then feeds it silence by itself).
void RestToneOutputWhenDone(ToneOutput& output);
// The sample rate the device runs at.
int ToneOutputRate(const ToneOutput& output);
