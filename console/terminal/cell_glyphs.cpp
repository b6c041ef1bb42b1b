// Glyph choice for terminal cells: the code page's own pictures, their sideways continuations,
// and an ASCII rendering for terminals that cannot show them.
#include "console/terminal/cell_glyphs.h"

#include <string_view>

#include "console/host/cp437.h"

namespace {

// Plain ASCII for codes 0-31, 127 and 128-255 (box drawing is handled apart). Mostly a look-alike
// or a transliteration; the arena's items take symbols that no frame and no text of the games
// uses, each its own: player 234 '@', opponent 21 '&', power coin 249 '$', energy packet 4 '=',
// trap 23 '^', barb 15 '*', grid 177 '#'.
constexpr std::string_view AsciiLow = " @@*=**o#o#mfdd*><|!P&=^^v><L-^v";
constexpr std::string_view AsciiHigh =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>"  // 128-175
    "###|++++++|+++++++++-++++++++-+++++++++++++#####"  // 176-223 (blocks, lines)
    "aBGpSsutFO@d8fen=+><()/~o$.Vn2# ";                 // 224-255

bool IsBoxDrawing(std::uint8_t code) { return code >= 179 && code <= 218; }

enum class Arm { None, Single, Double };

// The line leaving a box-drawing character to the right.
Arm RightArm(std::uint8_t code) {
  switch (code) {
    case 192:
    case 193:
    case 194:
    case 195:
    case 196:
    case 197:
    case 199:
    case 208:
    case 210:
    case 211:
    case 214:
    case 215:
    case 218:
      return Arm::Single;
    case 198:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 209:
    case 212:
    case 213:
    case 216:
      return Arm::Double;
    default:
      return Arm::None;
  }
}

bool RepeatsSideways(std::uint8_t code) {
  return code == 176 || code == 177 || code == 178 || code == 219 || code == 220 || code == 223;
}

char32_t AsciiGlyph(std::uint8_t code) {
  if (code < 32) return static_cast<unsigned char>(AsciiLow[code]);
  if (code == 127) return '^';
  if (code < 127) return code;
  return static_cast<unsigned char>(AsciiHigh[code - 128]);
}

}  // namespace

char32_t TerminalGlyph(std::uint8_t code, bool utf8) {
  return utf8 ? Cp437ToUnicode(code) : AsciiGlyph(code);
}

WideGlyph TerminalWideGlyph(std::uint8_t code, bool utf8) {
  const char32_t full = utf8 ? 0x2588 : '#';
  if (code == 221) return {full, ' '};  // left half block: the whole first column
  if (code == 222) return {' ', full};
  WideGlyph glyph{TerminalGlyph(code, utf8), ' '};
  if (RepeatsSideways(code)) glyph.right = glyph.left;
  if (IsBoxDrawing(code)) {
    const Arm arm = RightArm(code);
    if (arm == Arm::Single) glyph.right = utf8 ? 0x2500 : '-';
    if (arm == Arm::Double) glyph.right = utf8 ? 0x2550 : '-';
  }
  return glyph;
}
