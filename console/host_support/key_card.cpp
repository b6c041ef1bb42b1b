// The card's frame in single lines; its width follows its longest line, up to 80 columns.
#include "console/host_support/key_card.h"

#include <algorithm>

namespace {

constexpr char TopLeft = '\xDA';
constexpr char TopRight = '\xBF';
constexpr char BottomLeft = '\xC0';
constexpr char BottomRight = '\xD9';
constexpr char Across = '\xC4';
constexpr char Down = '\xB3';

void AddLines(std::string_view text, std::vector<std::string>& lines) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::vector<std::string> KeyCardRows(std::string_view programKeys, bool window) {
  std::vector<std::string> lines = {"  PAUSED", ""};
  AddLines(programKeys, lines);
  AddLines(FrontEndKeys, lines);
  if (window) AddLines(WindowKeys, lines);
  lines.emplace_back("");
  lines.emplace_back("  any key resumes");
  std::size_t inner = 0;
  for (const std::string& line : lines) inner = std::max(inner, line.size() + 2);
  inner += inner % 2;  // an even width leaves the same margin each side of 80 columns
  inner = std::min<std::size_t>(inner, KeyCardColumns - 2);
  std::vector<std::string> rows;
  rows.push_back(TopLeft + std::string(inner, Across) + TopRight);
  for (std::string line : lines) {
    line.resize(inner, ' ');
    rows.push_back(Down + line + Down);
  }
  rows.push_back(BottomLeft + std::string(inner, Across) + BottomRight);
  return rows;
}
