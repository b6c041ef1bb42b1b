// Writes the text screen as UTF-8 lines followed by the attribute map.
#include "console/headless/screen_dump.h"

#include "console/host/cp437.h"

// Turns the model's text cells into plain text without changing the model: ScreenDump goes through
// the rows twice, first for characters, then for colours. Rows must lie in 1 to TextRows, as the
// index is not checked.
std::string RowText(const ConsoleModel& model, int row) {
  std::string line;
  for (int column = 0; column < model.text.columns; ++column) {
    AppendUtf8(line, Cp437ToUnicode(model.text.cells[row - 1][column].character));
  }
  return line;
}

std::string RowAttributes(const ConsoleModel& model, int row) {
  static const char digits[] = "0123456789abcdef";
  std::string line;
  for (int column = 0; column < model.text.columns; ++column) {
    const std::uint8_t attribute = model.text.cells[row - 1][column].attribute;
    line += digits[AttributeForeground(attribute)];
    // Background is at most 7, so adding 8 stays within the sixteen digits: attribute 0x9E gives
    // "e9".
    line += digits[AttributeBackground(attribute) + (AttributeBlinks(attribute) ? 8 : 0)];
  }
  return line;
}

std::string ScreenDump(const ConsoleModel& model) {
  std::string dump;
  for (int row = 1; row <= TextRows; ++row) dump += RowText(model, row) + "\n";
  dump += "\n";
  // Row r's attributes land on line r + 26 of the dump.
  for (int row = 1; row <= TextRows; ++row) dump += RowAttributes(model, row) + "\n";
  return dump;
}
