// The recorder writes what reached the console; the replay hands it over at the same ticks and
// holds each screen check against the recording.
#include "console/replay/recording_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/host/run.h"
#include "console/host_support/signal_end.h"
#include "console/replay/stop_signals.h"

namespace {

// The header with the start time and the display read off the front-end once, so that the
// recording and the run share the very same start.
Recording Stamped(Recording header, Host& below) {
  header.start = StartOf(below);
  header.display = DisplayOf(below);
  return header;
}

}  // namespace

RecordingHost::RecordingHost(Host& below, Recording header)
    : RecordingHost(below, Stamped(std::move(header), below), 0) {}

RecordingHost::RecordingHost(Host& below, Recording stamped, int)
    : TickedHost(below, stamped.start, stamped.display, stamped.checkEveryTicks),
      header_(std::move(stamped)) {}

RecordingHost::~RecordingHost() {
  if (out_ != nullptr) std::fclose(out_);
}

bool RecordingHost::Open(const std::string& path, std::string& error) {
  // Without blocking, and emptied only once it shows itself a regular file: a named pipe with
  // no reader must not hold the start up, nor a device be written to.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0 ||
      ::fcntl(fd, F_SETFL, 0) != 0 || (out_ = ::fdopen(fd, "wb")) == nullptr) {
    error = "cannot write the recording " + path + ": it is not a regular file";
    ::close(fd);
    return false;
  }
  Write(RecordingHeader(header_), true);
  if (std::ferror(out_) != 0) {
    error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

void RecordingHost::Write(const std::string& line, bool flush) {
  if (out_ == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), out_);
  if (flush) std::fflush(out_);
}

void RecordingHost::PumpInput(KeyQueue& keys) {
  TakeInputBelow();
  if (!FirstReadOfTick()) return;
  for (; !held_.keys.empty(); held_.keys.pop_front()) {
    // A key the full type-ahead drops never reached the console, so it is not recorded.
    if (keys.Push(held_.keys.front())) Write(KeyLine({Tick(), held_.keys.front()}), true);
  }
}

void RecordingHost::AtWait(bool checkDue) {
  if (!checkDue) return;
  const std::uint64_t screen = ScreenNow();
  if (wroteScreen_ && screen == lastScreen_) return;
  wroteScreen_ = true;
  lastScreen_ = screen;
  Write(ScreenLine({Tick(), screen}), false);
}

void RecordingHost::Shutdown() {
  end_.known = true;
  end_.tick = Tick();
  end_.waitsInTick = WaitsInTick();
  end_.checksum = ScreenNow();
  TickedHost::Shutdown();
}

bool RecordingHost::Finish(bool finished) {
  end_.finished = finished;
  Write(EndLine(end_), true);
  return out_ != nullptr && std::ferror(out_) == 0;
}

ReplayHost::ReplayHost(Host& below, Recording recording, std::string name)
    : TickedHost(below, recording.start, recording.display, recording.checkEveryTicks),
      recording_(std::move(recording)),
      name_(std::move(name)) {
  if (!recording_.keys.empty()) lastTick_ = recording_.keys.back().tick;
  if (!recording_.screens.empty()) {
    lastTick_ = std::max(lastTick_, recording_.screens.back().tick);
  }
}

void ReplayHost::TakeInputBelow() {
  // The keyboard has no say in a replay; the front-end still serves its own keys (F9, Ctrl+C).
  KeyQueue ignored;
  below_.PumpInput(ignored);
  EndIfStopped();
}

void ReplayHost::EndIfStopped() const {
  if (const int signal = CaughtStopSignal(); signal != 0) {
    EndRun(SignalExit(signal), SignalEndText(signal), signal);
  }
}

std::string ReplayHost::EndsEarly(std::int64_t tick) const {
  return "replay of " + name_ + ": the same screens as the recording up to tick " +
         std::to_string(tick) + ", where the recording ends early (it has no end line)";
}

WaitReason ReplayHost::ReasonBelow(WaitReason reason) const {
  // No key is awaited below: a headless host would end the run for want of a key script.
  return reason == WaitReason::Key ? WaitReason::Clock : reason;
}

void ReplayHost::PumpInput(KeyQueue& keys) {
  TakeInputBelow();
  if (!FirstReadOfTick()) return;
  const auto& recorded = recording_.keys;
  for (; nextKey_ < recorded.size() && recorded[nextKey_].tick <= Tick(); ++nextKey_) {
    keys.Push(recorded[nextKey_].text);
  }
}

void ReplayHost::Drift(const std::string& what) const {
  EndRun(ExitStatus::ReplayDrift, "replay of " + name_ + " drifted: " + what);
}

void ReplayHost::AtWait(bool checkDue) {
  EndIfStopped();
  const std::int64_t tick = Tick();
  const RecordedEnd& end = recording_.end;
  // Past the last line of a recording cut short nothing is known, not even a screen.
  if (!end.known && tick >= lastTick_ && nextKey_ >= recording_.keys.size()) {
    EndRun(ExitStatus::Ok, EndsEarly(lastTick_));
  }
  if (checkDue) {
    const auto& screens = recording_.screens;
    for (; nextScreen_ < screens.size() && screens[nextScreen_].tick <= tick; ++nextScreen_) {
      expected_ = screens[nextScreen_].checksum;
      haveExpected_ = true;
    }
    if (!haveExpected_ || ScreenNow() != expected_) {
      Drift("the screen first differs from the recording at tick " + std::to_string(tick) + " (" +
            TickTime(tick) + " into the run)");
    }
  }
  const bool atEnd =
      end.known && (tick > end.tick || (tick == end.tick && WaitsInTick() >= end.waitsInTick));
  if (!atEnd) return;
  if (end.finished) {
    Drift("the recorded game ended by itself at tick " + std::to_string(end.tick) +
          ", the replayed one goes on at tick " + std::to_string(tick));
  }
  EndRun(ExitStatus::Ok, "replay of " + name_ +
                             ": the same screens as the recording, to its end at tick " +
                             std::to_string(end.tick));
}

void ReplayHost::Shutdown() {
  end_.known = true;
  end_.tick = Tick();
  end_.waitsInTick = WaitsInTick();
  end_.checksum = ScreenNow();
  TickedHost::Shutdown();
}

ProgramEnd ReplayHost::Conclude(const ProgramEnd& end, std::string_view program) const {
  const bool byItself = end.exitStatus == ExitStatus::Ok && end.message.empty() && end.signal == 0;
  if (!byItself) return end;
  const std::string start = std::string(program) + ": replay of " + name_;
  const RecordedEnd& recorded = recording_.end;
  const std::string at = "tick " + std::to_string(end_.tick);
  if (!recorded.known && end_.tick >= lastTick_ && nextKey_ >= recording_.keys.size()) {
    return {ExitStatus::Ok, std::string(program) + ": " + EndsEarly(lastTick_), 0, {}};
  }
  if (!recorded.known || !recorded.finished) {
    return {ExitStatus::ReplayDrift,
            start + " drifted: the replayed game ended by itself at " + at +
                ", the recorded one went on" +
                (recorded.known ? " to tick " + std::to_string(recorded.tick) : ""),
            0,
            {}};
  }
  if (recorded.tick != end_.tick) {
    return {ExitStatus::ReplayDrift,
            start + " drifted: the replayed game ended at " + at + ", the recorded one at tick " +
                std::to_string(recorded.tick),
            0,
            {}};
  }
  if (recorded.waitsInTick != end_.waitsInTick) {
    return {ExitStatus::ReplayDrift,
            start + " drifted: the replayed game ended at " + at + " after " +
                std::to_string(end_.waitsInTick) + " waits in it, the recorded one after " +
                std::to_string(recorded.waitsInTick),
            0,
            {}};
  }
  if (recorded.checksum != end_.checksum) {
    return {ExitStatus::ReplayDrift,
            start + " drifted: the final screen differs from the recording at " + at,
            0,
            {}};
  }
  return {ExitStatus::Ok, start + ": the same game, screen for screen, to its end at " + at, 0, {}};
}
