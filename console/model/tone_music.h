// The music language: turns a music text into timed sounds and the music state it leaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/host/model.h"

// One note or rest of a music text, with the mode in force when it was read.
struct MusicSound {
  double frequency_hz = 0;  // 0 for a rest
  double sounding_s = 0;
  double silent_s = 0;
  MusicMode mode = MusicMode::Foreground;
};

// Reads the whole text against `state`. On success appends its sounds to `sounds`, updates
// `state` and returns true; on a fault returns false with `fault` naming it and leaves `state`
// and `sounds` as they were.
bool ParseMusicText(std::string_view text, MusicState& state, std::vector<MusicSound>& sounds,
                    std::string& fault);

// The frequency of semitone 0-11 (C first) in octave 0-6, in whole hertz.
int NoteFrequencyHz(int semitone, int octave);

// Seconds of a note of length 1-64 with `dots` dots at a tempo in quarter notes a minute.
double NoteDurationSeconds(int length, int dots, int tempo);
