// Kitty graphics: ESC _ G keys ; base64 data ESC \, the data in chunks of at most 4096
// characters (m=1 on all but the last). q=2 keeps the terminal from answering, since answers
// would arrive among the keys.
#include "console/terminal/kitty_picture.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace {

// Turns a band of a frame into a palette PNG in memory and wraps it in escape sequences that
// create, patch or delete image 1 in the terminal. PalettePng packs the pixels and lets libpng
// write through callbacks into a PngWriting; KittyCommand then encodes and chunks the bytes. A
// band only patches image 1, so a whole picture has to reach the terminal first. Both picture
// functions return an empty string when the PNG fails, with the reason in the caller's error text.
constexpr std::size_t ChunkCharacters = 4096;

// Handed to libpng as both its write pointer and its error pointer, so the callbacks reach it
// without globals. It has to outlive the png struct.
struct PngWriting {
  std::string bytes;
  std::string error;
};

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* writing = static_cast<PngWriting*>(png_get_io_ptr(png));
  writing->bytes.append(reinterpret_cast<const char*>(data), length);
}

// Passing a null flush callback instead would make libpng fall back to its own, which treats the
// write pointer as a FILE.
void NoFlush(png_structp /*png*/) {}

// libpng does not allow an error handler to return, so the message is stored first and the jump
// then lands in WritePng's setjmp.
void TakePngError(png_structp png, png_const_charp message) {
  auto* writing = static_cast<PngWriting*>(png_get_error_ptr(png));
  writing->error = std::string("PNG: ") + message;
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints to stderr and could write into the game screen.
void IgnorePngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Two pixels a byte, high nibble first.
std::vector<std::vector<png_byte>> PackedRows(const PixelFrame& frame, int scale, PixelBand band) {
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(band.height));
  for (int y = 0; y < band.height; ++y) {
    std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
    // An odd width rounds up: 5 pixels take 3 bytes. The zero fill matters because pixels are ORed
    // in, and it leaves the spare last nibble 0.
    row.assign(static_cast<std::size_t>(band.width + 1) / 2, 0);
    for (int x = 0; x < band.width; ++x) {
      const int colour = ShownColour(frame, scale, band.x + x, band.y + y);
      // Colours 3 and 10 side by side give 0x3A. A colour above 15 would spill into its neighbour,
      // which the mask in TakePixelFrame rules out.
      row[static_cast<std::size_t>(x) / 2] |= static_cast<png_byte>(colour << (x % 2 == 0 ? 4 : 0));
    }
  }
  return rows;
}

// libpng returns to its setjmp on an error: nothing here has a destructor to skip.
bool WritePng(png_structp png, png_infop info, const PixelFrame& frame, PixelBand band,
              std::vector<png_bytep>& rowPointers) {
  // An error in one of the calls below comes back here with a non-zero value, so the jump target
  // has to be set before them.
  if (setjmp(png_jmpbuf(png)) != 0) return false;  // NOLINT(cert-err52-cpp): libpng's way
  // Bit depth 4 has to match the nibble packing of PackedRows, and the size has to match its row
  // count and length.
  png_set_IHDR(png, info, static_cast<png_uint_32>(band.width),
               static_cast<png_uint_32>(band.height), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(16);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {frame.palette[i].red, frame.palette[i].green, frame.palette[i].blue};
  }
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  return true;
}

std::string KittyCommand(const std::string& keys, const std::string& png) {
  const std::string data = Base64(png);
  std::string out;
  // The test for 0 gives even empty data one chunk. 10000 characters go out as 4096, 4096 and 1808
  // with m=1, m=1 and m=0; 4096 is a multiple of 4, so no base64 group is split.
  for (std::size_t at = 0; at < data.size() || at == 0; at += ChunkCharacters) {
    const bool last = at + ChunkCharacters >= data.size();
    out += "\033_G";
    if (at == 0) out += keys + ",";
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, ChunkCharacters);
    out += "\033\\";
  }
  return out;
}

}  // namespace

// Three bytes become four digits of 6 bits each, and a short last group is padded: the single byte
// "M" (77) gives 19, 16 and two pads, "TQ==".
std::string Base64(const std::string& bytes) {
  static constexpr char Digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    // The cast to an unsigned byte keeps values above 127 from being sign-extended over the rest
    // of the group.
    std::uint32_t group = static_cast<std::uint8_t>(bytes[at]) << 16;
    if (left > 1)
      group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
    if (left > 2) group |= static_cast<std::uint8_t>(bytes[at + 2]);
    out += Digits[group >> 18 & 63];
    out += Digits[group >> 12 & 63];
    out += left > 1 ? Digits[group >> 6 & 63] : '=';
    out += left > 2 ? Digits[group & 63] : '=';
  }
  return out;
}

std::string PalettePng(const PixelFrame& frame, int scale, PixelBand band, std::string& error) {
  PngWriting writing;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, TakePngError, IgnorePngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "PNG: out of memory";
    return {};
  }
  png_set_write_fn(png, &writing, AppendPngBytes, NoFlush);
  // The row pointers refer into these vectors, so rows must stay alive and unresized until
  // WritePng returns.
  std::vector<std::vector<png_byte>> rows = PackedRows(frame, scale, band);
  std::vector<png_bytep> rowPointers;
  rowPointers.reserve(rows.size());
  for (std::vector<png_byte>& row : rows) rowPointers.push_back(row.data());
  const bool written = WritePng(png, info, frame, band, rowPointers);
  png_destroy_write_struct(&png, &info);
  if (!written) {
    error = writing.error.empty() ? "PNG: cannot be made" : writing.error;
    return {};
  }
  return writing.bytes;
}

std::string KittyWholePicture(const PixelFrame& frame, int scale, std::string& error) {
  const PixelBand whole{0, 0, PictureWidth * scale, PictureHeight * scale};
  const std::string png = PalettePng(frame, scale, whole, error);
  // The delete command is only sent along with a finished PNG, so a failure leaves the old image
  // standing.
  if (png.empty()) return {};
  // C=1: the cursor stays where it was; image and placement 1 replace any before them.
  return KittyPictureGone() + KittyCommand("a=T,f=100,i=1,p=1,q=2,C=1", png);
}

std::string KittyBandPicture(const PixelFrame& frame, int scale, PixelBand band,
                             std::string& error) {
  // An empty band also gives an empty string, but leaves error untouched.
  if (band.Empty()) return {};
  const std::string png = PalettePng(frame, scale, band, error);
  if (png.empty()) return {};
  // Frame 1 of image 1 edited in place (X=1: the band's pixels replace those below).
  return KittyCommand(
      "a=f,r=1,i=1,f=100,q=2,X=1,x=" + std::to_string(band.x) + ",y=" + std::to_string(band.y),
      png);
}

std::string KittyPictureGone() { return "\033_Ga=d,d=I,i=1,q=2\033\\"; }
