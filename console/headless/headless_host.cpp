// The headless host: time jumps to each wait's deadline; a scripted key is handed over at a
// wait that follows an empty key read, so loops that empty the type-ahead see one key at a time.
#include "console/headless/headless_host.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "console/headless/png_dump.h"
#include "console/headless/screen_dump.h"
#include "console/wall_time.h"

namespace {

constexpr std::int64_t MicrosPerSecond = 1000000;

}  // namespace

bool ParseStartTime(const std::string& text, WallTime& start) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  if (y < 1980 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 ||
      h < 0 || mi < 0 || s < 0)
    return false;
  int cy = 0, cm = 0, cd = 0;
  CivilFromDays(DaysFromCivil(y, mo, d), cy, cm, cd);
  if (cy != y || cm != mo || cd != d) return false;  // 31 April and the like
  start = WallTime{y, mo, d, h * 3600.0 + mi * 60.0 + s};
  return true;
}

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      startOfDay_us_(std::llround(options_.start.secondsSinceMidnight * MicrosPerSecond)) {}

void HeadlessHost::Present(const ConsoleModel&) { ++presents; }

void HeadlessHost::PumpInput(KeyQueue& keys) {
  if (pendingKey_) {
    pendingKey_ = false;
    keys.Push(options_.keys[nextStep_].key);
    ++nextStep_;
    keyNotBefore_us_ = elapsed_us;
    keyboardStarved_ = false;
  } else if (keys.keys.empty()) {
    keyboardStarved_ = true;
  }
}

double HeadlessHost::NowMonotonic() { return static_cast<double>(elapsed_us) / MicrosPerSecond; }

WallTime HeadlessHost::WallClock() {
  const std::int64_t startDay =
      DaysFromCivil(options_.start.year, options_.start.month, options_.start.day);
  const std::int64_t total_us =
      std::llround(options_.start.secondsSinceMidnight * MicrosPerSecond) + elapsed_us;
  const std::int64_t dayLength_us = 86400 * MicrosPerSecond;
  WallTime now;
  CivilFromDays(startDay + total_us / dayLength_us, now.year, now.month, now.day);
  now.secondsSinceMidnight = static_cast<double>(total_us % dayLength_us) / MicrosPerSecond;
  return now;
}

double HeadlessHost::SecondsSinceMidnight() {
  const std::int64_t dayLength_us = 86400 * MicrosPerSecond;
  return static_cast<double>((startOfDay_us_ + elapsed_us) % dayLength_us) / MicrosPerSecond;
}

// Steps over pauses; true when the next scripted key may be handed over now.
bool HeadlessHost::NextKeyDue() {
  while (nextStep_ < options_.keys.size() && options_.keys[nextStep_].key.empty()) {
    keyNotBefore_us_ += std::llround(options_.keys[nextStep_].pause_s * MicrosPerSecond);
    ++nextStep_;
  }
  return nextStep_ < options_.keys.size() && keyNotBefore_us_ <= elapsed_us;
}

void HeadlessHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (static_cast<double>(elapsed_us) > options_.maxSeconds * MicrosPerSecond) {
    EndRun(3, "headless run ended: the time limit was reached");
  }
  if (!pendingKey_ && keyboardStarved_ && NextKeyDue()) {
    pendingKey_ = true;
    return;
  }
  if (reason == WaitReason::Key && !pendingKey_ && nextStep_ >= options_.keys.size()) {
    EndRun(3, "headless run ended: the key script is used up");
  }
  const auto deadline_us = static_cast<std::int64_t>(std::ceil(deadline_s * MicrosPerSecond));
  if (deadline_us > elapsed_us) elapsed_us = deadline_us;
}

void HeadlessHost::PlaySound(const ToneEvent& tone) { toneLog.push_back(tone); }

void HeadlessHost::StopSounds() {
  // Sounds that had not yet started never sound; the one sounding is cut short.
  const double now_s = NowMonotonic();
  while (!toneLog.empty() && toneLog.back().start_s > now_s) toneLog.pop_back();
  if (!toneLog.empty() && toneLog.back().End() > now_s) {
    ToneEvent& last = toneLog.back();
    last.sounding_s = std::min(last.sounding_s, now_s - last.start_s);
    last.silent_s = now_s - last.start_s - last.sounding_s;
  }
}

bool HeadlessHost::WriteDumps(const ConsoleModel& model, std::string& error) const {
  if (!options_.screenFile.empty()) {
    std::ofstream out(options_.screenFile, std::ios::binary);
    out << ScreenDump(model);
    if (!out.flush()) {
      error = "cannot write the screen dump " + options_.screenFile;
      return false;
    }
  }
  if (!options_.pngFile.empty() && !WritePngDump(model, options_.pngFile, error)) return false;
  if (!options_.tonesFile.empty()) {
    std::ofstream out(options_.tonesFile, std::ios::binary);
    out << "start_s\tfrequency_hz\tsounding_s\tsilent_s\n";
    char line[128];
    for (const ToneEvent& tone : toneLog) {
      std::snprintf(line, sizeof line, "%.6f\t%.0f\t%.6f\t%.6f\n", tone.start_s, tone.frequency_hz,
                    tone.sounding_s, tone.silent_s);
      out << line;
    }
    if (!out.flush()) {
      error = "cannot write the tone log " + options_.tonesFile;
      return false;
    }
  }
  return true;
}
