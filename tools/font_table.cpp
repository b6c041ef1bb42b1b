// Build-time converter: writes the 8 x 14 code page 437 font as C++ from two unpacked PSF1 fonts,
// the code page 865 font and the code page 850 font that supplies the three glyphs 865 changes.
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int GlyphCount = 256;
constexpr int GlyphRows = 14;
constexpr std::size_t HeaderBytes = 4;

using Font = std::vector<unsigned char>;  // GlyphCount x GlyphRows bytes

// Reads a PSF1 font of 256 glyphs of 14 rows; false with a message when it is not one.
bool ReadPsf1(const char* path, Font& glyphs) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  const std::size_t needed = HeaderBytes + GlyphCount * GlyphRows;
  if (bytes.size() < needed || bytes[0] != 0x36 || bytes[1] != 0x04 || (bytes[2] & 1) != 0 ||
      bytes[3] != GlyphRows) {
    std::fprintf(stderr, "font_table: %s is not a 256-glyph PSF1 font of 8 x 14\n", path);
    return false;
  }
  glyphs.assign(bytes.begin() + HeaderBytes, bytes.begin() + needed);
  return true;
}

// Code page 865 differs from 437 at three codes; 850 has those glyphs in the same hand.
void MendCodePage437(Font& font, const Font& cp850) {
  const std::array<std::array<int, 2>, 3> borrowed = {{{0x9B, 0xBD}, {0x9D, 0xBE}, {0xAF, 0xAF}}};
  for (const auto& [code, from] : borrowed) {
    for (int row = 0; row < GlyphRows; ++row) {
      font[code * GlyphRows + row] = cp850[from * GlyphRows + row];
    }
  }
}

bool WriteTable(const char* path, const Font& font) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "font_table: cannot write %s\n", path);
    return false;
  }
  std::fprintf(out,
               "// The 8 x 14 code page 437 font, generated at build time from console-data.\n"
               "#include \"console/host/font.h\"\n\n"
               "const std::array<Glyph8x14, 256> Font8x14 = {{\n");
  for (int code = 0; code < GlyphCount; ++code) {
    std::fprintf(out, "    {{");
    for (int row = 0; row < GlyphRows; ++row) {
      std::fprintf(out, "%s0x%02X", row == 0 ? "" : ", ", font[code * GlyphRows + row]);
    }
    std::fprintf(out, "}},  // 0x%02X\n", code);
  }
  std::fprintf(out, "}};\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: font_table CP865.psf CP850.psf OUTPUT.cpp\n");
    return 2;
  }
  Font font;
  Font cp850;
  if (!ReadPsf1(argv[1], font) || !ReadPsf1(argv[2], cp850)) return 1;
  MendCodePage437(font, cp850);
  return WriteTable(argv[3], font) ? 0 : 1;
}
