// The tone timeline: sounds queued one after another on the host's monotonic clock, the waiting
// rules of background and foreground mode, and the bounded queue.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/model/tone_music.h"
#include "console/private/runtime.h"

namespace {

constexpr std::size_t QueueCapacity = 32;
// Host clocks step in microseconds; a sound that ends within this counts as ended.
constexpr double EndTolerance_s = 1e-7;

ToneTimeline& Timeline() { return Runtime().model.tones; }

double Now() { return Runtime().host->NowMonotonic(); }

void DropEndedSounds(double now_s) {
  auto& queued = Timeline().queued;
  while (!queued.empty() && queued.front().End() <= now_s + EndTolerance_s) queued.pop_front();
}

// Waits until no more than `limit` sounds are waiting or sounding.
void WaitUntilAtMost(std::size_t limit) {
  for (;;) {
    DropEndedSounds(Now());
    const auto& queued = Timeline().queued;
    if (queued.size() <= limit) return;
    WaitOnHost(queued.front().End(), WaitReason::Sound);
  }
}

// Queues one sound after the last one, once the mode's waiting rule allows it.
void QueueSound(double frequency_hz, double sounding_s, double silent_s, MusicMode mode) {
  WaitUntilAtMost(mode == MusicMode::Foreground ? 1 : QueueCapacity - 1);
  auto& queued = Timeline().queued;
  ToneEvent tone;
  tone.start_s = queued.empty() ? Now() : std::max(Now(), queued.back().End());
  tone.frequency_hz = frequency_hz;
  tone.sounding_s = sounding_s;
  tone.silent_s = silent_s;
  queued.push_back(tone);
  Runtime().host->PlaySound(tone);
}

void StopAllSounds() {
  Timeline().queued.clear();
  Runtime().host->StopSounds();
}

}  // namespace

void ResetTones() { Timeline() = ToneTimeline{}; }

Status PlayTone(double frequency_hz, double length_ticks) {
  if (!(frequency_hz >= 37 && frequency_hz <= 32767)) {
    return Fail(Status::IllegalFunctionCall,
                "tone frequency " + std::to_string(frequency_hz) + " Hz outside 37-32767");
  }
  if (!(length_ticks >= 0 && length_ticks <= 65535)) {
    return Fail(Status::IllegalFunctionCall,
                "tone length " + std::to_string(length_ticks) + " ticks outside 0-65535");
  }
  if (length_ticks == 0) {
    StopAllSounds();
    return Status::Ok;
  }
  QueueSound(frequency_hz, length_ticks / ClockTicksPerSecond, 0, Timeline().music.mode);
  return Status::Ok;
}

Status PlayMusic(std::string_view musicText) {
  ToneTimeline& timeline = Timeline();
  std::vector<MusicSound> sounds;
  std::string fault;
  if (!ParseMusicText(musicText, timeline.music, sounds, fault)) {
    return Fail(Status::IllegalFunctionCall, fault);
  }
  for (const MusicSound& sound : sounds) {
    QueueSound(sound.frequency_hz, sound.sounding_s, sound.silent_s, sound.mode);
  }
  // In foreground mode the caller goes on only while the text's last sound plays.
  if (!sounds.empty() && timeline.music.mode == MusicMode::Foreground) WaitUntilAtMost(1);
  return Status::Ok;
}
