// Starting and stopping the console, error trapping, fatal stops and the idle rule.
#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "console/host/run.h"
#include "console/private/runtime.h"

namespace {
ConsoleRuntime runtime;
}  // namespace

ConsoleRuntime& Runtime() { return runtime; }
const ConsoleModel& Model() { return runtime.model; }

void SetProgramName(std::string_view name) { runtime.programName = std::string(name); }

void StartConsole(Host& host) {
  std::string name = std::move(runtime.programName);
  // Made afresh in its place: a fresh one assigned would first be built on the stack, a
  // graphics plane's worth of new stack pages that a short run pays for in page faults. Default-
  // initialised, since every member has its start value: value-initialisation would zero the
  // whole object first and so write the graphics plane twice.
  std::destroy_at(&runtime);
  ::new (static_cast<void*>(&runtime)) ConsoleRuntime;
  runtime.programName = std::move(name);
  runtime.host = &host;
  runtime.model.graphics.palette = StandardPalette();
  ResetTones();
  ResetFiles();
}

void StopConsole() {
  if (runtime.host == nullptr) return;
  SetErrorTrap(false);
  CloseFile();  // a file still open for writing is finished, as at any normal end
  if (runtime.model.changed) {
    runtime.host->Present(runtime.model);
    runtime.model.changed = false;
  }
  runtime.host->Shutdown();
}

ProgramEnd RunConsoleProgram(Host& host, void (*program)(), std::string_view fileFolder) {
  StartConsole(host);
  SetFileFolder(fileFolder);
  runtime.insideRun = true;
  ProgramEnd end;
  try {
    program();
    StopConsole();
  } catch (ProgramEnd& stopped) {
    end = std::move(stopped);
    host.Shutdown();
  }
  end.notes = runtime.endNotes;
  runtime.insideRun = false;
  runtime.host = nullptr;  // the host may not outlive this call
  return end;
}

void EndRun(ExitStatus exitStatus, const std::string& reason, int signal) {
  ResetFiles();  // an unfinished write is dropped: the old file stays as it was
  ProgramEnd end{exitStatus, reason.empty() ? "" : runtime.programName + ": " + reason, signal, {}};
  if (runtime.insideRun) throw end;
  // No program entry to unwind to (a console started by hand): stop here.
  if (runtime.host != nullptr) runtime.host->Shutdown();
  for (const std::string& note : runtime.endNotes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
  std::fflush(stderr);
  std::exit(static_cast<int>(exitStatus));
}

void FinishRun() {
  SetErrorTrap(false);
  CloseFile();  // as StopConsole does at the program's own end
  ResetFiles();
  if (runtime.insideRun) throw ProgramEnd{};
  if (runtime.host != nullptr) runtime.host->Shutdown();
  std::exit(0);
}

void FatalStop(std::string_view message) { EndRun(ExitStatus::Error, std::string(message)); }

void StopForDisplay(std::string_view lack) {
  std::string message(lack);
  if (runtime.host != nullptr) {
    if (const std::string advice = runtime.host->DisplayAdvice(); !advice.empty()) {
      message += "; " + advice;
    }
  }
  FatalStop(message);
}

void SayAtEnd(std::string_view message) {
  std::string note = runtime.programName + ": ";
  note += message;
  auto& notes = runtime.endNotes;
  if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
}

void SetErrorTrap(bool on) { runtime.errorTrap = on; }
bool ErrorTrapOn() { return runtime.errorTrap; }

Status Fail(Status status, std::string_view detail) {
  if (!runtime.errorTrap) FatalStop(StatusMessage(status, detail));
  return status;
}

void MarkChanged() {
  runtime.model.changed = true;
  runtime.lastClockReading = -1;  // the next reading is news, even when the clock stood still
  runtime.clockStalled = false;
  runtime.keyStalled = false;
  runtime.lastKeyEmpty = false;
}

void WaitOnHost(double deadline_s, WaitReason reason) {
  // Time passes here, so the next poll of either kind is news again.
  runtime.clockRepeats = 0;
  runtime.emptyKeyReads = 0;
  runtime.clockReadSinceWait = false;
  runtime.lastKeyEmpty = false;
  runtime.keyStalled = false;
  if (runtime.model.changed) {
    runtime.host->Present(runtime.model);
    runtime.model.changed = false;
  }
  runtime.host->WaitUntil(deadline_s, reason);
}

double WallSecondsSinceMidnight() { return runtime.host->SecondsSinceMidnight(); }

void WaitForNextClockTick(WaitReason reason) {
  const double now_s = WallSecondsSinceMidnight();
  const double ticks = std::floor(now_s * ClockTicksPerSecond);
  const double boundary_s = (ticks + 1) / ClockTicksPerSecond;
  // A hair past the boundary, so that the reading after the wait is the next tick's.
  const double wait_s = std::max(boundary_s - now_s, 0.0) + 1e-6;
  WaitOnHost(runtime.host->NowMonotonic() + wait_s, reason);
}

std::array<std::uint8_t, 16> StandardPalette() {
  return {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}

void PaletteColourRgb(int colour, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  // Bits 0-2 add blue, green and red at two thirds, bits 3-5 add them at one third.
  auto level = [colour](int strongBit, int weakBit) {
    return static_cast<std::uint8_t>(((colour >> strongBit) & 1) * 170 +
                                     ((colour >> weakBit) & 1) * 85);
  };
  blue = level(0, 3);
  green = level(1, 4);
  red = level(2, 5);
}
