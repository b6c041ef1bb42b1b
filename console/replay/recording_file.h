// Reading a recording file for a replay: bounded and a piece at a time, as key scripts are.
#pragma once

#include <cstddef>
#include <string>

#include "console/replay/recording.h"

// The most a recording file may hold. A recording takes about 70 bytes a second of play, and
// under 600 when the screen changes at every tick; 32 MiB is some fifteen hours of the latter.
inline constexpr std::size_t RecordingLimitBytes = 32 << 20;

// Reads the recording `path`: a regular file of at most RecordingLimitBytes, streamed through a
// RecordingReader. A folder, a named pipe, a device or a socket is refused without waiting on it.
// False with `error` saying why, the path named in it.
bool ReadRecordingFile(const std::string& path, Recording& recording, std::string& error);
