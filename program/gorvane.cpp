// gorvane as a program: what --help says of it, and the game it runs.
#include "program/gorvane.h"

#include "arena/entry.h"
#include "arena/top_score.h"
#include "console/scan_codes.h"

namespace {

// The key texts of the extended keys a gamepad steers with: the character 0, then the scan code.
constexpr char Extended[][2] = {
    {'\0', static_cast<char>(ScanCode::Up)},       {'\0', static_cast<char>(ScanCode::Down)},
    {'\0', static_cast<char>(ScanCode::Left)},     {'\0', static_cast<char>(ScanCode::Right)},
    {'\0', static_cast<char>(ScanCode::Home)},     {'\0', static_cast<char>(ScanCode::PgUp)},
    {'\0', static_cast<char>(ScanCode::End)},      {'\0', static_cast<char>(ScanCode::PgDn)},
    {'\0', static_cast<char>(ScanCode::ShiftTab)},
};
constexpr std::string_view ExtendedKey(int index) { return {Extended[index], 2}; }

// The arrows and corner keys steer, A stops, X Y B drop a barb, a trap, a grid, the right
// shoulder is Tab (faster) and the left Shift+Tab (slower), Back is Esc.
constexpr PadKey GorvanePad[] = {
    {PadControl::Up, ExtendedKey(0)},
    {PadControl::Down, ExtendedKey(1)},
    {PadControl::Left, ExtendedKey(2)},
    {PadControl::Right, ExtendedKey(3)},
    {PadControl::UpLeft, ExtendedKey(4)},
    {PadControl::UpRight, ExtendedKey(5)},
    {PadControl::DownLeft, ExtendedKey(6)},
    {PadControl::DownRight, ExtendedKey(7)},
    {PadControl::A, " "},
    {PadControl::X, "B"},
    {PadControl::Y, "T"},
    {PadControl::B, "G"},
    {PadControl::RightShoulder, "\t"},
    {PadControl::LeftShoulder, ExtendedKey(8)},
    {PadControl::Back, "\x1B"},
};

}  // namespace

const ProgramInfo GorvaneProgram{
    "gorvane",
    "an arena action game on a 40 x 25 colour character screen",
    "  Arrows, Home PgUp End PgDn   steer (the corner keys move diagonally)\n"
    "  Space           stop\n"
    "  B T G           drop a barb, a trap or a grid\n"
    "  Tab             faster; Shift+Tab slower\n"
    "  Esc             leave the round and the game\n"
    "  Gamepad         in a window: stick or d-pad steer, A stops, X Y B drop\n",
    gorvane::RunGorvane,
    gorvane::TopScoreFile,
    GorvanePad};
