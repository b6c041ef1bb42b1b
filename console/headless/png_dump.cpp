// PNG dumps of the screen. (Being written.)
#include "console/headless/png_dump.h"

bool WritePngDump(const ConsoleModel&, const std::string&, std::string& error) {
  error = "PNG dumps are not built yet";
  return false;
}
