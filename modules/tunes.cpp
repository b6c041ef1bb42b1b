// The random tune builder: draws notes between moving bounds, adds pick-up figures and grace
// notes, plays each fragment as it is made and hands the whole melody back as music text.
#include "modules/tunes.h"

#include <cmath>
#include <cstdlib>

#include "console/console.h"
#include "modules/random_draw.h"
#include "modules/toolkit_state.h"

namespace {

void PlayFragment(const std::string& fragment, std::string& tuneText) {
  PlayMusic(fragment);
  tuneText += fragment;
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

void PlayTune(float& soundSwitch, std::int16_t& noteCount, std::string& tuneText,
              std::int16_t& tempo) {
  if (!(soundSwitch > 0)) return;
  if (noteCount == 0) noteCount = 12;
  if (tempo < 32) tempo = 150;
  if (tempo > 255) tempo = 255;
  int lowBound = 27;
  int highBound = 40;
  tuneText = "MB MN L32N0T" + Number(tempo);
  PlayMusic(tuneText);
  const int count = noteCount;
  for (int i = 1; i <= count; ++i) {
    int note = DrawWhole(highBound, lowBound, highBound);
    int length = DrawWhole(18, 1, 16);
    const int step = DrawWhole(6, 1, 5);
    if (note < 20) {
      // A pick-up figure: a thirty-second a little lower, then the drawn note; no place used.
      highBound = 55;
      --i;
      PlayFragment("L32N" + Number(std::abs(note - 8)) + "L16N" + Number(note), tuneText);
      continue;
    }
    lowBound = 5;
    const auto previous = static_cast<int>(toolkit::state.previousNote);
    if (note > previous + 5) note = previous + step;
    if (note < previous - 5) note = previous - step;
    if (note < 23) note = step + 23;
    if (note > highBound) note = highBound;
    if (i > count - 2) {
      if (note > previous) --i;  // never end on a rising step: fill this place once more
      if (i == count) length = 1;
    }
    toolkit::state.previousNote = static_cast<float>(note);
    std::string fragment;
    if (i % 3 == 0) fragment = "L32N" + Number(note - 12);
    fragment += "L" + Number(length) + "N" + Number(note);
    PlayFragment(fragment, tuneText);
  }
}

float PreviousTuneNote() { return toolkit::state.previousNote; }
