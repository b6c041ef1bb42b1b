// Square-wave rendering: one voice, a linear ramp at each end of a note, silence for pitches a
// sample rate cannot carry (the games use 32000 Hz as a timed silence).
#include "console/host_support/square_synth.h"

#include <algorithm>
#include <cmath>

namespace {

// The pitch must lie strictly below half the sample rate: at 48000 Hz, 23999 Hz sounds and 24000
// Hz is silent.
bool Audible(const SquareSynth& synth, double frequency_hz) {
  return frequency_hz > 0 && frequency_hz * 2 < synth.rate_hz;
}

// The envelope at `sample` of `note`: rises over one ramp, falls over one ramp to its end.
double Envelope(const SquareSynth& synth, const SquareNote& note, std::int64_t sample) {
  // At 48000 Hz a ramp is 96 samples; the floor of 1 keeps the divisor usable at very low rates.
  const double ramp = std::max(1.0, RampSeconds * synth.rate_hz);
  // Counting from 1 makes the first sample 1/96 of full level, matching the last one, where toEnd
  // is 1.
  const double fromStart = static_cast<double>(sample - note.start_sample) + 1;
  const double toEnd = static_cast<double>(note.end_sample - sample);
  return std::clamp(std::min(fromStart, toEnd) / ramp, 0.0, 1.0);
}

std::int16_t NoteSample(SquareSynth& synth, const SquareNote& note, std::int64_t sample) {
  const double level = synth.phase < 0.5 ? 1.0 : -1.0;
  // The phase moves on even when muted, so a note unmuted midway carries on in step.
  synth.phase += note.frequency_hz / synth.rate_hz;
  synth.phase -= std::floor(synth.phase);
  if (synth.muted || !Audible(synth, note.frequency_hz)) return 0;
  const double value = level * synth.volume * Envelope(synth, note, sample) * 32767.0;
  return static_cast<std::int16_t>(std::lround(value));
}

}  // namespace

void ScheduleNote(SquareSynth& synth, SquareNote note) {
  const std::int64_t length = note.end_sample - note.start_sample;
  // A late note is shifted, not shortened: at position 1000, a note from 900 to 1100 becomes 1000
  // to 1200.
  if (note.start_sample < synth.position) {
    note.start_sample = synth.position;
    note.end_sample = note.start_sample + length;
  }
  if (note.end_sample <= note.start_sample) return;
  // Once the notes starting at or after the new one are gone, only the last remaining note can
  // overlap it, and trimming that one keeps the queue ordered and free of overlaps. RenderSamples
  // relies on this, as it looks only at the front.
  while (!synth.notes.empty() && synth.notes.back().start_sample >= note.start_sample) {
    synth.notes.pop_back();
  }
  if (!synth.notes.empty() && synth.notes.back().end_sample > note.start_sample) {
    synth.notes.back().end_sample = note.start_sample;
  }
  synth.notes.push_back(note);
}

void CutNotes(SquareSynth& synth) {
  while (!synth.notes.empty() && synth.notes.back().start_sample >= synth.position) {
    synth.notes.pop_back();
  }
  if (synth.notes.empty()) return;
  SquareNote& sounding = synth.notes.back();
  const auto ramp = static_cast<std::int64_t>(std::ceil(RampSeconds * synth.rate_hz));
  // Envelope measures the fall from end_sample, so an earlier end is what produces the fade; min
  // leaves a note that ends sooner as it is.
  sounding.end_sample = std::min(sounding.end_sample, synth.position + ramp);
}

void RenderSamples(SquareSynth& synth, std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i, ++synth.position) {
    while (!synth.notes.empty() && synth.notes.front().end_sample <= synth.position) {
      synth.notes.pop_front();
      // Each note after a finished one starts at the beginning of its cycle, on the high half.
      synth.phase = 0;
    }
    const bool sounding =
        !synth.notes.empty() && synth.notes.front().start_sample <= synth.position;
    out[i] = sounding ? NoteSample(synth, synth.notes.front(), synth.position) : 0;
  }
}
