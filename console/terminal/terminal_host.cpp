// The terminal front-end. (Being written.)
#include "console/terminal/terminal_host.h"

std::unique_ptr<Host> MakeTerminalHost(const FrontEndOptions&, std::string& error) {
  error = "the terminal front-end is not built yet; use --headless";
  return nullptr;
}
