// Failures injected into the system calls of the file code, so that tests and the crash-safety
// check can see what a failing disk does without having one. Nothing is injected unless asked.
#pragma once

enum class FileCall {
  OpenForReading,   // open(2) of a file to read
  Read,             // read(2) of a file being read
  CreateTemporary,  // the temporary file a write goes to
  Write,            // write(2) into the temporary
  ChangeMode,       // fchmod(2) of the temporary to the old file's mode
  Sync,             // fsync(2) of the temporary
  Rename,           // rename(2) of the temporary over the target
  Lock,             // flock(2) of a temporary
};
inline constexpr int FileCallCount = 8;

// The `nth` call of `call` from now on (1: the next one) fails with the system error `error`;
// the calls before it and after it run as usual.
void InjectFileFailure(FileCall call, int error, int nth = 1);
// Every call of `call` from now on fails with `error`, as on a file system that does not offer
// it (flock(2) on some network and FUSE file systems), until the failures are cleared.
void RefuseFileCalls(FileCall call, int error);
// Forgets every injected failure that has not happened yet.
void ClearFileFailures();
// For the file code, before each call: the error number to fail this call with, or 0.
int TakeInjectedFailure(FileCall call);
