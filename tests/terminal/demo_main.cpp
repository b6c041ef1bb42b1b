// A small program on the real front-ends for the terminal and window tests and benchmarks: a
// framed colour screen in code page 437, a key loop that shows each key text and counts the keys
// read, a graphics page, a tone, a known tune, a block cursor, a fatal stop, a palette change on
// the text screen, and an animation of
// eleven movers paced like the arena game's ticks.
#include <array>
#include <string>

#include "console/console.h"
#include "program/entry.h"

namespace {

constexpr int Width = 40;
constexpr float Pace_s = 0.4f;
constexpr int AnimationTicks = 25;
// Notes of several lengths and pitches, a dotted one, a rest and all three articulations.
constexpr const char* KnownTune = "MB T180 MN O3 L8 C E G O4 C4. P8 MS A16 B16 ML O2 A4";

void PrintAt(int row, int column, const std::string& text, int foreground, int background = 0) {
  SetColour(foreground, background);
  MoveCursor(row, column);
  PrintText(text);
}

std::string Repeat(char code, int count) { return std::string(count, code); }

void DrawFrame() {
  const char top[] = {'\xC9', '\0'};
  PrintAt(1, 1, top + Repeat('\xCD', Width - 2) + "\xBB", 14, 1);
  for (int row = 2; row <= 21; ++row) {
    PrintAt(row, 1, "\xBA", 14, 1);
    PrintAt(row, Width, "\xBA", 14, 1);
  }
  PrintAt(22, 1, "\xC8" + Repeat('\xCD', Width - 2) + "\xBC", 14, 1);
}

void DrawSamples() {
  PrintAt(2, 3, "TERMINAL DEMO", 15, 1);
  PrintAt(3, 3, "\xDA" + Repeat('\xC4', 10) + "\xBF", 11);
  PrintAt(4, 3, "\xB3 box      \xB3", 11);
  PrintAt(5, 3, "\xC0" + Repeat('\xC4', 10) + "\xD9", 11);
  PrintAt(6, 3, "\xB0\xB1\xB2\xDB\xDC\xDF\xDD\xDE", 10);
  PrintAt(7, 3, "\x04\x0F\x15\x17\xAA\xEA\xF9 \x82t\x82", 12);
  PrintAt(8, 3, "BLINK", 28);
}

void ShowPrompt() { PrintAt(24, 1, "Press a key (Q quits, G, A)", 7); }

std::string KeyDescription(const std::string& key) {
  if (key.size() == 2) return "0 " + std::to_string(static_cast<unsigned char>(key[1]));
  return std::to_string(static_cast<unsigned char>(key[0]));
}

std::string WaitForKey() {
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) return key;
  }
}

void GraphicsPage() {
  SetErrorTrap(true);
  const Status status = SetScreenMode(ScreenMode::Graphics);
  SetErrorTrap(false);
  if (status != Status::Ok) {
    PrintAt(20, 3, "no graphics", 12);
    return;
  }
  DrawBox(20, 20, 619, 329, 14);
  DrawCircle(320, 175, 100, 12);
  FloodFill(320, 175, 4, 12);
  SetColour(15);
  MoveCursor(3, 10);
  PrintText("GRAPHICS PAGE - press a key");
  WaitForKey();
  SetScreenMode(ScreenMode::Text);
}

// The frame's yellow becomes a red of no text colour, its blue the standard green; the graphics
// page (a screen mode) brings the standard palette back.
void RecolourFrame() {
  SetErrorTrap(true);
  if (SetPalette(14, 36) != Status::Ok || SetPalette(1, 2) != Status::Ok) {
    PrintAt(20, 3, "no palette", 12);
  }
  SetErrorTrap(false);
}

struct Mover {
  int row = 0;
  int column = 0;
  int rowStep = 1;
  int columnStep = 1;
};

void StepMover(Mover& mover) {
  PrintAt(mover.row, mover.column, " ", 7, 0);
  if (mover.row + mover.rowStep < 10 || mover.row + mover.rowStep > 21) mover.rowStep *= -1;
  if (mover.column + mover.columnStep < 2 || mover.column + mover.columnStep > Width - 1) {
    mover.columnStep *= -1;
  }
  mover.row += mover.rowStep;
  mover.column += mover.columnStep;
  PrintAt(mover.row, mover.column, "\xEA", 13, 0);
}

// Eleven movers (the player and ten opponents), one step each per paced tick.
void Animate() {
  std::array<Mover, 11> movers;
  for (int i = 0; i < static_cast<int>(movers.size()); ++i) {
    movers[i] = {10 + i, 2 + 3 * i, i % 2 == 0 ? 1 : -1, 1};
  }
  float last = ClockSeconds();
  for (int tick = 1; tick <= AnimationTicks; ++tick) {
    for (Mover& mover : movers) StepMover(mover);
    PrintAt(23, 25, "TICK " + std::to_string(tick), 15);
    PrintAt(23, 3, FormatText(" ENERGY: #,###", {2000 - 5 * tick}), 15);
    while (ClockSeconds() - last < Pace_s && ClockSeconds() >= last) {
    }
    last = ClockSeconds();
  }
  PrintAt(20, 3, "TICKS " + std::to_string(AnimationTicks), 15);
}

void Demo() {
  SetErrorTrap(true);
  const bool colour = SetTextWidth(40) == Status::Ok;
  SetErrorTrap(false);
  if (!colour) SetTextWidth(80);
  MoveCursor(Keep, Keep, 0);
  DrawFrame();
  DrawSamples();
  ShowPrompt();
  for (int keysRead = 1;; ++keysRead) {
    const std::string key = WaitForKey();
    if (key == "q" || key == "Q") break;
    if (key == "g" || key == "G") {
      GraphicsPage();
      DrawFrame();
      DrawSamples();
      ShowPrompt();
    }
    if (key == "a" || key == "A") Animate();
    if (key == "p" || key == "P") RecolourFrame();
    if (key == "s" || key == "S") PlayTone(440, 9);
    // A minute's tone, for the sound checks made while it sounds.
    if (key == "l" || key == "L") PlayTone(440, 1092);
    if (key == "f" || key == "F") PlayTone(10, 1);  // below 37 Hz: a fatal stop
    if (key == "m" || key == "M") PlayMusic(KnownTune);
    PrintAt(12, 3, "Key: " + KeyDescription(key) + "      ", 15);
    // After the key text, so that a screen showing the new count shows that key too.
    PrintAt(13, 3, "Keys read: " + std::to_string(keysRead) + "      ", 15);
    if (key == "c" || key == "C") MoveCursor(Keep, Keep, 1, 0, 7);  // a full block
  }
  SetTextWidth(80);
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramInfo info{"terminal_demo", "a test screen for the front-ends",
                         "  any key         shows its key text\n  Q               quit\n", Demo};
  return RunProgram(argc, argv, info);
}
