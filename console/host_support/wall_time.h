// The wall clock of the real hosts: the local date and time now.
#pragma once

#include "console/host/host.h"

// The local date and time, to the nanosecond the system gives.
WallTime LocalWallTime();
