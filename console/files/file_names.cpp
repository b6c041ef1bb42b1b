// The console's one rule for file names.
#include "console/files/file_names.h"

bool AcceptableFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
