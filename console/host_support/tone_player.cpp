// The window's tone player: the sound device opened with the window, kept open to the end.
#include "console/host_support/tone_player.h"

#include "console/host_support/tone_output.h"

namespace {

class DeviceTonePlayer final : public TonePlayer {
 public:
  explicit DeviceTonePlayer(ToneOutputPtr output) : output_(std::move(output)) {}
  void Queue(const ToneEvent& tone) override { QueueTone(*output_, tone); }
  void Cut() override { CutTones(*output_); }
  void SetMuted(bool muted) override { SetTonesMuted(*output_, muted); }
  void AtHostWait() override { RestToneOutputWhenDone(*output_); }

 private:
  ToneOutputPtr output_;
};

}  // namespace

std::unique_ptr<TonePlayer> OpenDeviceTonePlayer(bool muted) {
  ToneOutputPtr output = OpenToneOutput(muted);
  if (!output) return nullptr;
  return std::make_unique<DeviceTonePlayer>(std::move(output));
}
