// A single-voice square-wave synthesiser over a sample clock: notes are scheduled by sample
// index and rendered as 16-bit mono with short ramps against clicks. No device, no threads.
#pragma once

#include <cstdint>
#include <deque>

inline constexpr double DefaultVolume = 0.22;  // of full scale: square waves are harsh loud
inline constexpr double RampSeconds = 0.002;

struct SquareNote {
  std::int64_t start_sample = 0;
  std::int64_t end_sample = 0;  // where the sound stops (the silent part is not kept)
  double frequency_hz = 0;
};

struct SquareSynth {
  int rate_hz = 48000;
  double volume = DefaultVolume;
  bool muted = false;
  std::int64_t position = 0;     // index of the next sample to render
  std::deque<SquareNote> notes;  // in start order; a later note ends the one before it
  double phase = 0;              // of the sounding note, in cycles 0-1
};

// Queues a note. A start already rendered moves to the current position; a note that starts
// before the last queued one ends replaces its tail (one voice).
void ScheduleNote(SquareSynth& synth, SquareNote note);
// Drops every note not yet started; the one sounding fades out over one ramp.
void CutNotes(SquareSynth& synth);
// Renders `count` samples at the current position and advances it.
void RenderSamples(SquareSynth& synth, std::int16_t* out, int count);
