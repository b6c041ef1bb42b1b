// A checksum of what the screen shows: the mode, the text cells in use, the cursor, and in
// graphics the pixels and the palette. Equal screens give equal sums on every machine.
#pragma once

#include <cstdint>

#include "console/host/model.h"

std::uint64_t ScreenChecksum(const ConsoleModel& model);
