// The injected failures: one countdown per kind of call.
#include "console/files/file_faults.h"

#include <array>

namespace {

struct Pending {
  int callsLeft = 0;  // 0: nothing injected
  int error = 0;
  bool lasting = false;  // every call fails, not only the one counted down to
};

std::array<Pending, FileCallCount> pending{};

}  // namespace

void InjectFileFailure(FileCall call, int error, int nth) {
  pending[static_cast<int>(call)] = Pending{nth, error};
}

void RefuseFileCalls(FileCall call, int error) {
  pending[static_cast<int>(call)] = Pending{0, error, true};
}

void ClearFileFailures() { pending = {}; }

int TakeInjectedFailure(FileCall call) {
  Pending& next = pending[static_cast<int>(call)];
  if (next.lasting) return next.error;
  if (next.callsLeft == 0 || --next.callsLeft > 0) return 0;
  return next.error;
}
