// PrintFormatted: numbers and texts shaped by a template. (Being written.)
#include "console/console.h"
#include "console/runtime.h"

std::string FormatText(std::string_view, const std::vector<FormatValue>&) { return {}; }

Status PrintFormatted(std::string_view formatTemplate, std::initializer_list<FormatValue> values,
                      LineEnd lineEnd) {
  return PrintText(FormatText(formatTemplate, std::vector<FormatValue>(values)), lineEnd);
}
