// Sixel: a strip of six pixel rows at a time; within it a colour is chosen ('#n'), its pixels
// given as characters '?' + six bits (top row lowest), repeats as '!count', '$' back to the
// strip's start for the next colour and '-' down to the next strip.
#include "console/terminal/sixel_picture.h"

#include <array>
#include <cstdint>

namespace {

constexpr int StripHeight = 6;

int Percent(std::uint8_t value) { return (value * 100 + 127) / 255; }

void AppendNumber(std::string& out, int number) { out += std::to_string(number); }

void AppendRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// The colour registers, those the band uses only.
void AppendRegisters(std::string& out, const PixelFrame& frame, std::uint16_t used) {
  for (int colour = 0; colour < 16; ++colour) {
    if ((used >> colour & 1) == 0) continue;
    const RgbColour& rgb = frame.palette[colour];
    out += '#';
    AppendNumber(out, colour);
    out += ";2;";
    AppendNumber(out, Percent(rgb.red));
    out += ';';
    AppendNumber(out, Percent(rgb.green));
    out += ';';
    AppendNumber(out, Percent(rgb.blue));
  }
}

// One colour's line of a strip: its bits column by column, runs folded, the blank end left off.
void AppendColourLine(std::string& out, const std::vector<std::array<std::uint8_t, 6>>& strip,
                      int rows, std::uint8_t colour) {
  char run = 0;
  int count = 0;
  int blanks = 0;  // '?' held back: dropped when nothing follows them
  for (const std::array<std::uint8_t, 6>& column : strip) {
    int bits = 0;
    for (int row = 0; row < rows; ++row) bits |= (column[row] == colour ? 1 : 0) << row;
    const char sixel = static_cast<char>('?' + bits);
    if (sixel == run) {
      ++count;
      continue;
    }
    if (count > 0 && run == '?') {
      blanks += count;
    } else if (count > 0) {
      AppendRun(out, '?', blanks);
      blanks = 0;
      AppendRun(out, run, count);
    }
    run = sixel;
    count = 1;
  }
  if (count > 0 && run != '?') {
    AppendRun(out, '?', blanks);
    AppendRun(out, run, count);
  }
}

}  // namespace

std::string SixelPicture(const PixelFrame& frame, int scale, PixelBand band) {
  if (band.Empty() || scale < 1) return {};
  std::uint16_t used = 0;
  for (int y = band.y; y < band.y + band.height; y += scale) {
    for (int x = band.x; x < band.x + band.width; x += scale) {
      used = static_cast<std::uint16_t>(used | 1U << ShownColour(frame, scale, x, y));
    }
  }
  // 0;1: square pixels, and pixels of no colour left as they are.
  std::string out = "\033P0;1;0q\"1;1;";
  AppendNumber(out, band.width);
  out += ';';
  AppendNumber(out, band.height);
  AppendRegisters(out, frame, used);
  std::vector<std::array<std::uint8_t, 6>> strip(static_cast<std::size_t>(band.width));
  for (int top = band.y; top < band.y + band.height; top += StripHeight) {
    const int rows = std::min(StripHeight, band.y + band.height - top);
    std::uint16_t inStrip = 0;
    for (int x = 0; x < band.width; ++x) {
      for (int row = 0; row < rows; ++row) {
        const std::uint8_t colour = ShownColour(frame, scale, band.x + x, top + row);
        strip[static_cast<std::size_t>(x)][static_cast<std::size_t>(row)] = colour;
        inStrip = static_cast<std::uint16_t>(inStrip | 1U << colour);
      }
    }
    if (top > band.y) out += '-';
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      if ((inStrip >> colour & 1) == 0) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      AppendNumber(out, colour);
      AppendColourLine(out, strip, rows, static_cast<std::uint8_t>(colour));
    }
  }
  out += "\033\\";
  return out;
}
