// The headless host: time jumps to each wait's deadline; a scripted key is handed over at a
// wait that follows an empty key read, so loops that empty the type-ahead see one key at a time.
#include "console/headless/headless_host.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "console/files/atomic_file.h"
#include "console/headless/png_dump.h"
#include "console/headless/screen_dump.h"

namespace {

// The tone log's text goes to its file in pieces of about this size.
constexpr std::size_t ToneTextPiece = 64 * 1024;

// Sounds that had not yet started never sound; the one sounding is cut short.
template <typename Tones>
void CutAt(Tones& tones, double now_s) {
  while (!tones.empty() && tones.back().start_s > now_s) tones.pop_back();
  if (!tones.empty() && tones.back().End() > now_s) {
    ToneEvent& last = tones.back();
    // The silence is worked out from the shortened sound, so this line comes first. A tone from
    // 1.0 with 0.5 s of sound, cut at 1.25, keeps 0.25 s and no silence; cut at 1.6 it keeps 0.5 s
    // and 0.1 s of silence.
    last.sounding_s = std::min(last.sounding_s, now_s - last.start_s);
    last.silent_s = now_s - last.start_s - last.sounding_s;
  }
}

void AppendToneLine(std::string& text, const ToneEvent& tone) {
  char line[128];
  std::snprintf(line, sizeof line, "%.6f\t%.0f\t%.6f\t%.6f\n", tone.start_s, tone.frequency_hz,
                tone.sounding_s, tone.silent_s);
  text += line;
}

}  // namespace

// time is declared before options_, so options.start is read before options is moved from; the
// body must use options_.
HeadlessHost::HeadlessHost(HeadlessOptions options)
    : time(VirtualClockFrom(options.start)), options_(std::move(options)) {
  if (!options_.tonesFile.empty()) toneText_ = "start_s\tfrequency_hz\tsounding_s\tsilent_s\n";
  script_.steps = std::move(options_.keys);
  script_.stream = options_.keysStream;
}

HeadlessHost::~HeadlessHost() {
  // A run that ends without WriteDumps leaves an existing tone log as it was.
  AbandonAtomicFile(tonesOut_);
  if (options_.closeKeysStream && options_.keysStream >= 0) ::close(options_.keysStream);
}

void HeadlessHost::Present(const ConsoleModel&) { ++presents; }

void HeadlessHost::PumpInput(KeyQueue& keys) { PumpScriptedKeys(script_, keys, time.elapsed_us); }

double HeadlessHost::NowMonotonic() { return time.Monotonic_s(); }

WallTime HeadlessHost::WallClock() { return time.Wall(); }

double HeadlessHost::SecondsSinceMidnight() { return time.SecondsSinceMidnight(); }

bool HeadlessHost::StepLeft() {
  const bool left = ScriptStepLeft(script_);
  // Looking for a step can read the stream and so raise a fault, which must end the run before
  // `left` is used.
  EndAtScriptFault();
  return left;
}

// Relies on EndRun not returning: Unreadable has no break and would otherwise run on into Bad.
void HeadlessHost::EndAtScriptFault() {
  switch (script_.fault) {
    case ScriptFault::None:
      return;
    case ScriptFault::Unreadable:
      EndRun(ExitStatus::Error,
             "cannot read the key script " + options_.keysName + ": " + script_.faultText);
    case ScriptFault::Bad:
      EndRun(ExitStatus::Usage, "key script " + options_.keysName + ": " + script_.faultText);
  }
}

// The limit is tested before the clock moves, so one wait may jump past it and the next one ends
// the run. A key that is due returns at once, with the clock unmoved.
void HeadlessHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (static_cast<double>(time.elapsed_us) > options_.maxSeconds * MicrosPerSecond) {
    EndRun(ExitStatus::HeadlessLimit, "headless run ended: the time limit was reached");
  }
  const bool due = ScriptedKeyDue(script_, time.elapsed_us);
  EndAtScriptFault();
  if (due) return;
  // With no key to come, a wait for one could never be met; other waits go on after the script is
  // used up.
  if (reason == WaitReason::Key && !script_.pending && !StepLeft()) {
    EndRun(ExitStatus::HeadlessLimit, "headless run ended: the key script is used up");
  }
  // Rounded up so that the clock never stops short of the deadline: 1.5 microseconds becomes 2. A
  // deadline already past leaves the clock alone.
  const auto deadline_us = static_cast<std::int64_t>(std::ceil(deadline_s * MicrosPerSecond));
  if (deadline_us > time.elapsed_us) time.elapsed_us = deadline_us;
}

void HeadlessHost::PlaySound(const ToneEvent& tone) {
  if (options_.keepToneLog) toneLog.push_back(tone);
  if (options_.tonesFile.empty()) return;
  SettleTones(NowMonotonic(), false);
  unsettledTones_.push_back(tone);
}

void HeadlessHost::StopSounds() {
  const double now_s = NowMonotonic();
  CutAt(toneLog, now_s);
  CutAt(unsettledTones_, now_s);
  SettleTones(now_s, false);
}

// A tone that has ended by `now_s` is past every stop, so it goes to the file as it is.
void HeadlessHost::SettleTones(double now_s, bool all) {
  // With `all`, now_s is not looked at and tones still sounding go out too.
  while (!unsettledTones_.empty() && (all || unsettledTones_.front().End() <= now_s)) {
    AppendToneLine(toneText_, unsettledTones_.front());
    unsettledTones_.pop_front();
  }
  if (toneText_.size() >= ToneTextPiece) WriteToneText(false);
}

void HeadlessHost::WriteToneText(bool flush) {
  // After the first failure later text is dropped; beginning the file anew could replace the
  // target with a log that lacks its start.
  if (!toneError_.empty()) {
    toneText_.clear();
    return;
  }
  FileFailure failure;
  const bool written =
      (tonesOut_.Open() || BeginAtomicFile(options_.tonesFile, tonesOut_, failure)) &&
      WriteAtomicFile(tonesOut_, toneText_, failure) &&
      (!flush || CommitAtomicFile(tonesOut_, failure));
  toneText_.clear();
  if (!written)
    toneError_ = "cannot write the tone log " + options_.tonesFile + ": " + failure.reason;
}

bool HeadlessHost::WriteDumps(const ConsoleModel& model, std::vector<std::string>& errors) {
  // `errors` may already hold lines, so only those added here decide the result.
  const std::size_t before = errors.size();
  FileFailure failure;
  if (!options_.screenFile.empty() &&
      !ReplaceFile(options_.screenFile, ScreenDump(model), failure)) {
    errors.push_back("cannot write the screen dump " + options_.screenFile + ": " + failure.reason);
  }
  if (std::string error;
      !options_.pngFile.empty() && !WritePngDump(model, options_.pngFile, error)) {
    errors.push_back(error);
  }
  if (!options_.tonesFile.empty()) {
    // Must come before the flush, which commits the file.
    SettleTones(0, true);
    WriteToneText(true);
    if (!toneError_.empty()) errors.push_back(toneError_);
  }
  return errors.size() == before;
}
