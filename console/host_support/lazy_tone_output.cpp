// The worker thread sleeps on a condition variable: woken to open a device, or at the moment the
// silence has lasted long enough to close it. Every device call of the main thread happens under
// the mutex on an open device; opening and closing happen on the worker with the mutex released.
#include "console/host_support/lazy_tone_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Sound libraries may complain on standard error when there is no device; the program simply
// stays silent then, so their words go nowhere.
ToneOutputPtr OpenQuietly(bool muted) {
  std::fflush(stderr);
  const int savedError = dup(STDERR_FILENO);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedError >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  ToneOutputPtr output = OpenToneOutput(muted);
  if (savedError >= 0) {
    dup2(savedError, STDERR_FILENO);
    close(savedError);
  }
  if (devNull >= 0) close(devNull);
  return output;
}

}  // namespace

LazyToneOutput::LazyToneOutput(bool muted, ToneClock& clock) : clock_(clock), muted_(muted) {
  // On this thread: the worker must not change the environment while the program reads it.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
}

LazyToneOutput::~LazyToneOutput() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  output_.reset();
}

void LazyToneOutput::Queue(const ToneEvent& tone) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (failed_ || (muted_ && !output_)) return;
  silentFrom_s_ = std::max(silentFrom_s_, tone.End());
  if (output_) {
    QueueTone(*output_, tone);
  } else {
    const double now_s = clock_.Now_s();
    while (!pending_.empty() && pending_.front().End() <= now_s) pending_.pop_front();
    pending_.push_back(tone);
    wanted_ = true;
  }
  if (worker_.joinable()) wake_.notify_all();  // opens, or moves the close later
}

void LazyToneOutput::Cut() {
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  silentFrom_s_ = std::min(silentFrom_s_, clock_.Now_s());
  if (output_) CutTones(*output_);
}

void LazyToneOutput::SetMuted(bool muted) {
  const std::lock_guard<std::mutex> lock(mutex_);
  muted_ = muted;
  if (muted) pending_.clear();
  if (output_) SetTonesMuted(*output_, muted);
}

void LazyToneOutput::AtHostWait() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (output_) RestToneOutputWhenDone(*output_);
  if (wanted_ && !output_ && !failed_ && !worker_.joinable()) {
    worker_ = std::thread(&LazyToneOutput::Serve, this);
  }
}

bool LazyToneOutput::DeviceOpen() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return output_ != nullptr;
}

bool LazyToneOutput::OpeningFailed() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

void LazyToneOutput::Serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (wanted_ && !output_ && !failed_) {
      OpenDevice(lock);
      continue;
    }
    if (!output_) {
      wake_.wait(lock);
      continue;
    }
    const double closeAt_s = silentFrom_s_ + SilenceBeforeClose_s;
    if (clock_.Now_s() < closeAt_s) {
      clock_.WaitUntil(lock, wake_, closeAt_s);
      continue;
    }
    ToneOutputPtr closing = std::move(output_);
    wanted_ = false;
    lock.unlock();
    closing.reset();  // joins SDL's audio thread: not on the program's thread
    lock.lock();
  }
}

void LazyToneOutput::OpenDevice(std::unique_lock<std::mutex>& lock) {
  const bool muted = muted_;
  lock.unlock();
  ToneOutputPtr opened = OpenQuietly(muted);
  lock.lock();
  if (!opened) {
    failed_ = true;
    pending_.clear();
    return;
  }
  output_ = std::move(opened);
  SetTonesMuted(*output_, muted_);
  HandOverPending(clock_.Now_s());
}

void LazyToneOutput::HandOverPending(double now_s) {
  for (const ToneEvent& tone : pending_) {
    if (tone.End() > now_s) QueueTone(*output_, tone);
  }
  pending_.clear();
}
