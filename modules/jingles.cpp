// The marble game's numbered jingles: fixed music texts chosen by number.
#include "modules/jingles.h"

#include "console/console.h"

namespace {

// The end of a won game: G of octave 2 against C and E of octave 3, ending on a doubly dotted C.
constexpr const char* WinJingle = "MBMNT150o3L8<G>CL16ECL8<G>ECL16ECL8<G>ECL16ECL8<G>CL4EC..";
// Every ball move: a quick legato run up two octaves.
constexpr const char* BallRunJingle = "MB ML T220 L32 o1 CDEFGAB o2 CDEFGAB";

}  // namespace

void PlayJingle(float& soundSwitch, std::int16_t& number) {
  if (!(soundSwitch > 0)) return;
  if (number == 2) PlayMusic(WinJingle);
  if (number == 5) PlayMusic(BallRunJingle);
}
