// The alert warble (a click, then a two-tone warble) and the colour chirp (two tones whose pitch
// follows a number).
#include "modules/figures.h"

#include <array>
#include <cstdlib>

#include "console/console.h"

namespace {

struct FigureTone {
  double frequency_hz;
  double length_ticks;
};

// 32000 Hz is above hearing: it times the silences between the tones.
constexpr std::array<FigureTone, 10> WarbleTones = {{{2700, 0.1},
                                                     {32000, 0.3},
                                                     {2000, 1.2},
                                                     {32000, 0.7},
                                                     {2500, 1.2},
                                                     {32000, 0.7},
                                                     {2000, 1.2},
                                                     {32000, 0.7},
                                                     {2500, 1.2},
                                                     {32000, 0.7}}};

constexpr int HighestChirpNumber = 55;

}  // namespace

void AlertWarble(float& soundSwitch) {
  if (!(soundSwitch > 0)) return;
  for (const FigureTone& tone : WarbleTones) PlayTone(tone.frequency_hz, tone.length_ticks);
}

void ColourChirp(float& soundSwitch, std::int16_t& number) {
  if (!(soundSwitch > 0)) return;
  int folded = std::abs(static_cast<int>(number));
  if (folded > HighestChirpNumber) folded = HighestChirpNumber;
  number = static_cast<std::int16_t>(folded);
  PlayTone(folded + 50, 0.3);
  PlayTone(50.0 * folded + 37, 1.5);
}
