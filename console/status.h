// What a console operation reports: Ok, or the error that stopped it, by its classic number.
#pragma once

#include <string>
#include <string_view>

enum class Status : int {
  Ok = 0,
  IllegalFunctionCall = 5,  // an argument out of range, a refused music command
  TypeMismatch = 13,        // a text where a number belongs, or the other way round
  BadFileNumber = 52,       // no file open, or a read on a file open for writing
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIOError = 57,  // also what a file holds that no text file does (see DiskMediaError)
  InputPastEnd = 62,
  DiskFull = 61,
  BadFileName = 64,
  PermissionDenied = 70,
  DiskMediaError = 72,  // the system could not read a file that is there (an I/O error)
  PathFileAccessError = 75,
  DisplayUnavailable = 80,  // the display cannot show what was asked
  Overflow = 6,
};

inline bool Failed(Status status) { return status != Status::Ok; }

// The error's name, e.g. "File not found".
std::string_view StatusName(Status status);
// The error's name and number followed by a detail when one is known, e.g.
// "File not found (error 53): GORVANE.TOP".
std::string StatusMessage(Status status, std::string_view detail);
