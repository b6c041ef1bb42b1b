// A PNG picture of the screen: the graphics plane, or the text screen rasterised with the font.
#pragma once

#include <string>

#include "console/host/model.h"

// Writes the 640 x 350 frame in the palette's colours; false with `error` on failure.
bool WritePngDump(const ConsoleModel& model, const std::string& path, std::string& error);
