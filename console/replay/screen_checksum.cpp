// FNV-1a over the bytes the screen shows, in a fixed order.
#include "console/replay/screen_checksum.h"

namespace {

struct Fnv {
  std::uint64_t sum = 14695981039346656037ULL;
  void Add(std::uint8_t byte) { sum = (sum ^ byte) * 1099511628211ULL; }
  // Splits the value by shifts, low byte first, so the machine's byte order plays no part: 80 goes
  // in as 80, 0, 0, 0.
  void Add(int value) {
    for (int shift = 0; shift < 32; shift += 8) Add(static_cast<std::uint8_t>(value >> shift));
  }
};

}  // namespace

std::uint64_t ScreenChecksum(const ConsoleModel& model) {
  Fnv fnv;
  const bool graphics = model.mode == ScreenMode::Graphics;
  fnv.Add(graphics ? 1 : 0);
  fnv.Add(model.text.columns);
  for (const auto& row : model.text.cells) {
    // Cells past the columns in use are left out, so leftovers there cannot change the sum.
    for (int column = 0; column < model.text.columns; ++column) {
      fnv.Add(row[column].character);
      fnv.Add(row[column].attribute);
    }
  }
  fnv.Add(model.cursor.row);
  fnv.Add(model.cursor.column);
  fnv.Add(model.cursor.visible ? 1 : 0);
  // In text mode, leftover pixels and palette entries do not count.
  if (graphics) {
    for (const std::uint8_t colour : model.graphics.palette) fnv.Add(colour);
    for (const std::uint8_t pixel : model.graphics.pixels) fnv.Add(pixel);
  }
  return fnv.sum;
}
