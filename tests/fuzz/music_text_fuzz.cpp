// Music texts: a refused text leaves the music state and the sounds as they were; an accepted
// one gives sounds of real pitches and lengths and a state within its ranges; and the console
// queues and plays them on the virtual clock without fault.
#include <cmath>
#include <string>
#include <vector>

#include "console/model/tone_music.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SameState(const MusicState& a, const MusicState& b) {
  return a.tempo == b.tempo && a.defaultLength == b.defaultLength && a.octave == b.octave &&
         a.articulation == b.articulation && a.mode == b.mode;
}

void CheckState(const MusicState& state) {
  FUZZ_CHECK(state.tempo >= 32 && state.tempo <= 255);
  FUZZ_CHECK(state.defaultLength >= 1 && state.defaultLength <= 64);
  FUZZ_CHECK(state.octave >= 0 && state.octave <= 6);
}

// Reads `text` from `state` and checks what it gives.
void ReadAndCheck(std::string_view text, MusicState& state) {
  const MusicState before = state;
  std::vector<MusicSound> sounds = {MusicSound{}};  // one already there, which must stay
  std::string fault;
  const bool read = ParseMusicText(text, state, sounds, fault);
  FUZZ_CHECK(!sounds.empty() && sounds.front().frequency_hz == 0);
  if (!read) {
    FUZZ_CHECK(!fault.empty());
    FUZZ_CHECK(SameState(state, before));
    FUZZ_CHECK(sounds.size() == 1);
    FuzzReached("a text refused");
    return;
  }
  if (sounds.size() > 1) FuzzReached("sounds read");
  CheckState(state);
  for (std::size_t k = 1; k < sounds.size(); ++k) {
    const MusicSound& sound = sounds[k];
    FUZZ_CHECK(sound.frequency_hz == 0 ||
               (sound.frequency_hz >= 30 && sound.frequency_hz <= 32767));
    FUZZ_CHECK(std::isfinite(sound.sounding_s) && sound.sounding_s >= 0);
    FUZZ_CHECK(std::isfinite(sound.silent_s) && sound.silent_s >= 0);
    FUZZ_CHECK(sound.sounding_s + sound.silent_s > 0);
    FUZZ_CHECK(sound.sounding_s + sound.silent_s <= 240.0 / 32 * 2);  // a whole note at T32, dotted
  }
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"a text refused", "sounds read", "music played"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = BytesOf(data, size);
  MusicState state;
  ReadAndCheck(text, state);
  ReadAndCheck(text, state);  // again from the state the text left

  FreshConsole();
  SetErrorTrap(true);
  const Status first = PlayMusic(text);
  const Status again = PlayMusic(text);
  FUZZ_CHECK(first == Status::Ok || first == Status::IllegalFunctionCall);
  FUZZ_CHECK(again == first || first == Status::Ok);
  if (first == Status::Ok) FuzzReached("music played");
  FUZZ_CHECK(Model().tones.queued.size() <= 32);
  CheckState(Model().tones.music);
  PlayTone(440, 0);
  FUZZ_CHECK(Model().tones.queued.empty());
  return 0;
}
