// The names of the console's errors.
#include "console/status.h"

// Gives each status a fixed English name and builds the full failure message from it.
// StatusMessage adds the numeric value after the name, so a value without a name can still be told
// apart. The returned views point at string literals and stay valid for the whole run.
std::string_view StatusName(Status status) {
  switch (status) {
    case Status::Ok:
      return "No error";
    case Status::IllegalFunctionCall:
      return "Illegal function call";
    case Status::Overflow:
      return "Overflow";
    case Status::TypeMismatch:
      return "Type mismatch";
    case Status::BadFileNumber:
      return "Bad file name or number";
    case Status::FileNotFound:
      return "File not found";
    case Status::BadFileMode:
      return "Bad file mode";
    case Status::FileAlreadyOpen:
      return "File already open";
    case Status::DeviceIOError:
      return "Device I/O error";
    case Status::DiskFull:
      return "Disk full";
    case Status::InputPastEnd:
      return "Input past end of file";
    case Status::BadFileName:
      return "Bad file name";
    case Status::PermissionDenied:
      return "Permission denied";
    case Status::DiskMediaError:
      return "Disk media error";
    case Status::PathFileAccessError:
      return "Path/File access error";
    case Status::DisplayUnavailable:
      return "Display cannot show this mode";
  }
  // Reached only by a value that matches no case. Having no default label lets compilers warn when
  // a new enumerator is left out above.
  return "Unknown error";
}

std::string StatusMessage(Status status, std::string_view detail) {
  std::string message(StatusName(status));
  message += " (error " + std::to_string(static_cast<int>(status)) + ")";
  // An empty detail adds no colon, so the message then ends at the closing bracket.
  if (!detail.empty()) {
    message += ": ";
    message += detail;
  }
  return message;
}
