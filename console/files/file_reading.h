// Reading a file through the system's calls, for the console's file channel: only regular files
// are opened, and the injected failures of file_faults.h apply to each call.
#pragma once

#include <cstddef>
#include <string>

#include "console/files/atomic_file.h"

// Opens `path` to read, never through a symbolic link (FollowOwnLink resolves the links a
// program may read through). Refuses a folder or any other file that is not a regular file
// (with `failure.error` 0); a device or a pipe is never waited on.
bool OpenFileToRead(const std::string& path, int& fd, FileFailure& failure);
// Reads up to `size` bytes into `bytes`: the count, 0 at the end, or -1 with `error` set.
long ReadFileBytes(int fd, char* bytes, std::size_t size, int& error);
void CloseFileToRead(int fd);
