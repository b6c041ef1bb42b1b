// The console model: every byte the games can see, kept in plain structs that the hosts present
// and the tests inspect. No system calls live here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/screen_mode.h"

inline constexpr int TextRows = 25;
inline constexpr int MaxTextColumns = 80;
inline constexpr int GraphicsWidth = 640;
inline constexpr int GraphicsHeight = 350;
inline constexpr int CellWidthPixels = 8;
inline constexpr int CellHeightPixels = 14;
inline constexpr double ClockTicksPerSecond = 18.2;
inline constexpr int TypeAheadCapacity = 15;

// Attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
inline std::uint8_t MakeAttribute(int foreground, int background) {
  const int blink = (foreground & 16) != 0 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}
inline int AttributeForeground(std::uint8_t attribute) { return attribute & 15; }
inline int AttributeBackground(std::uint8_t attribute) { return (attribute >> 4) & 7; }
inline bool AttributeBlinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
};

struct Cursor {
  int row = 1;
  int column = 1;
  bool pendingWrap = false;  // the last column was written; the wrap happens at the next character
  bool visible = true;
  int firstLine = 6;
  int lastLine = 7;
};

struct TextScreen {
  int columns = 80;
  std::array<std::array<Cell, MaxTextColumns>, TextRows> cells{};  // [row - 1][column - 1]
  int textModeColumns = 80;  // the width text mode comes back to after the graphics screen
};

struct GraphicsPlane {
  std::array<std::uint8_t, GraphicsWidth * GraphicsHeight> pixels{};  // attributes 0-15
  std::array<std::uint8_t, 16> palette{};                             // 64-colour rgbRGB numbers
};

// The keys typed ahead, oldest first; a full queue drops the newest key.
struct KeyQueue {
  std::deque<std::string> keys;
  bool Push(std::string_view key) {
    if (keys.size() >= TypeAheadCapacity || key.empty() || key.size() > 2) return false;
    keys.emplace_back(key);
    return true;
  }
};

// One sound of the tone timeline, on the host's monotonic clock.
struct ToneEvent {
  double start_s = 0;
  double frequency_hz = 0;  // 0 for a rest
  double sounding_s = 0;    // how long the tone sounds
  double silent_s = 0;      // the articulation gap after it (or the whole rest)
  double End() const { return start_s + sounding_s + silent_s; }
};

enum class Articulation { Normal, Legato, Staccato };
enum class MusicMode { Foreground, Background };

struct MusicState {
  int tempo = 120;
  int defaultLength = 4;
  int octave = 4;
  Articulation articulation = Articulation::Normal;
  MusicMode mode = MusicMode::Foreground;
};

struct ToneTimeline {
  MusicState music;
  std::deque<ToneEvent> queued;  // sounds not yet finished, in order
};

struct ConsoleModel {
  ScreenMode mode = ScreenMode::Text;
  TextScreen text;
  GraphicsPlane graphics;
  Cursor cursor;
  int foreground = 7;  // 0-31, 16-31 blinking
  int background = 0;  // 0-7
  KeyQueue typeAhead;
  std::uint32_t randomState = 327680;
  ToneTimeline tones;
  // Raised by every change a host would show; the console clears it after presenting.
  bool changed = true;
};

// The model of the running console, for hosts and tests to read.
const ConsoleModel& Model();
// The standard palette: attribute n shows text colour n.
std::array<std::uint8_t, 16> StandardPalette();
// The red, green and blue of a 64-colour number rgbRGB.
void PaletteColourRgb(int colour, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
