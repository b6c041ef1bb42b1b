// SDL2 audio device feeding the square-wave synthesiser from its callback thread. Monotonic
// times become sample indices through an anchor that the callback refreshes, so the sound keeps
// step with the console's clock even when the device clock drifts.
#include "console/host_support/tone_output.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/host_support/monotonic_clock.h"
#include "console/host_support/sdl_audio.h"
#include "console/host_support/square_synth.h"

struct ToneOutput {
  const SdlAudio* sdl = nullptr;
  SDL_AudioDeviceID device = 0;
  SquareSynth synth;
  bool paused = true;
  // A moment on both clocks: the sample index rendered next and its monotonic time.
  double anchorTime_s = 0;
  std::int64_t anchorSample = 0;
  // The end of the last tone queued, on both clocks, so back-to-back tones join exactly.
  double lastEnd_s = -1;
  std::int64_t lastEndSample = 0;
};

namespace {

constexpr int WantedRate_hz = 48000;
constexpr int BufferSamples = 512;

void FillAudio(void* userdata, Uint8* stream, int length_bytes) {
  auto* output = static_cast<ToneOutput*>(userdata);
  output->anchorTime_s = MonotonicSeconds();
  output->anchorSample = output->synth.position;
  RenderSamples(output->synth, reinterpret_cast<std::int16_t*>(stream),
                length_bytes / static_cast<int>(sizeof(std::int16_t)));
}

std::int64_t SampleAt(const ToneOutput& output, double time_s) {
  const double offset = (time_s - output.anchorTime_s) * output.synth.rate_hz;
  return output.anchorSample + std::llround(offset);
}

void Resume(ToneOutput& output) {
  if (!output.paused) return;
  output.anchorTime_s = MonotonicSeconds();
  output.anchorSample = output.synth.position;
  output.paused = false;
  output.sdl->PauseAudioDevice(output.device, 0);
}

}  // namespace

void ToneOutputDeleter::operator()(ToneOutput* output) const {
  if (output->device != 0) output->sdl->CloseAudioDevice(output->device);
  output->sdl->QuitSubSystem(SDL_INIT_AUDIO);
  delete output;
}

ToneOutputPtr OpenToneOutput(bool muted) {
  const SdlAudio* sdl = LoadSdlAudio();
  if (sdl == nullptr) return nullptr;
  // The program's own handlers serve Ctrl+C and the rest; SDL must not take them over. Said
  // through the environment, which SDL reads, since a hint set by call lives until SDL_Quit.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  ToneOutputPtr output(new ToneOutput);
  output->sdl = sdl;
  SDL_AudioSpec want{};
  want.freq = WantedRate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BufferSamples;
  want.callback = FillAudio;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  output->device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (output->device == 0) return nullptr;
  output->synth.rate_hz = have.freq;
  output->synth.muted = muted;
  output->anchorTime_s = MonotonicSeconds();
  return output;
}

void QueueTone(ToneOutput& output, const ToneEvent& tone) {
  output.sdl->LockAudioDevice(output.device);
  Resume(output);
  const bool joins = std::fabs(tone.start_s - output.lastEnd_s) < 1e-6;
  const std::int64_t start = joins ? output.lastEndSample : SampleAt(output, tone.start_s);
  const double rate = output.synth.rate_hz;
  const std::int64_t soundEnd = start + std::llround(tone.sounding_s * rate);
  output.lastEnd_s = tone.End();
  output.lastEndSample = soundEnd + std::llround(tone.silent_s * rate);
  if (tone.frequency_hz > 0) ScheduleNote(output.synth, {start, soundEnd, tone.frequency_hz});
  output.sdl->UnlockAudioDevice(output.device);
}

void CutTones(ToneOutput& output) {
  output.sdl->LockAudioDevice(output.device);
  CutNotes(output.synth);
  output.lastEnd_s = -1;
  output.sdl->UnlockAudioDevice(output.device);
}

void SetTonesMuted(ToneOutput& output, bool muted) {
  output.sdl->LockAudioDevice(output.device);
  output.synth.muted = muted;
  output.sdl->UnlockAudioDevice(output.device);
}

void RestToneOutputWhenDone(ToneOutput& output) {
  if (output.paused) return;
  output.sdl->LockAudioDevice(output.device);
  const bool done = output.synth.notes.empty() && output.synth.position >= output.lastEndSample;
  if (done) {
    output.paused = true;
    output.sdl->PauseAudioDevice(output.device, 1);
  }
  output.sdl->UnlockAudioDevice(output.device);
}

int ToneOutputRate(const ToneOutput& output) { return output.synth.rate_hz; }
