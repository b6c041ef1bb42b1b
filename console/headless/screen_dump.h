// Text dumps of the screen: 25 lines of UTF-8, a blank line, 25 lines of attribute digits.
#pragma once

#include <string>

#include "console/host/model.h"

// One row of the text screen as UTF-8, `row` counted from 1, every cell one character.
std::string RowText(const ConsoleModel& model, int row);
// One row's attributes: per cell the foreground hex digit, then the background digit (0-7, plus
// 8 when the cell blinks).
std::string RowAttributes(const ConsoleModel& model, int row);
// The whole dump, lines ended by "\n".
std::string ScreenDump(const ConsoleModel& model);
