// The picture's place, the status row under it, and the bytes of each update.
#include "console/terminal/pixel_view.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "console/host/cp437.h"
#include "console/terminal/cell_glyphs.h"
#include "console/terminal/colour_map.h"
#include "console/terminal/kitty_picture.h"
#include "console/terminal/sixel_picture.h"

namespace {

// Places the picture in the terminal, draws the status row under it and builds the bytes of each
// update. PixelView carries the state between calls: TakeCellSize refreshes the cell size,
// PictureFits derives the layout from it, and PictureBytes compares the model with the frame last
// sent. PictureFits has to return true before DrawStatusRow or PictureBytes is used, since both
// rely on its layout and the band code divides by the cell size.
constexpr int StatusRow = TextRows - 1;

// Rounds up, so a partly covered cell counts: 336 pixels in 20-pixel cells take 17.
int CellsFor(int pixels, int cellPixels) { return (pixels + cellPixels - 1) / cellPixels; }

// Takes counts from 0, while the terminal's own start at 1.
std::string CursorTo(int row, int column) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

int ColourOfAttribute(const TerminalLook& look, const ConsoleModel& model, int attribute) {
  RgbColour rgb;
  PaletteColourRgb(model.graphics.palette[attribute & 15] & 63, rgb.red, rgb.green, rgb.blue);
  return TerminalColourOfRgb(rgb, look.colours, look.direct);
}

std::string WholePicture(PixelView& view, const PixelFrame& frame, std::string& error) {
  const PictureLayout& layout = view.layout;
  if (view.protocol == PixelProtocol::Kitty) {
    // Remembered so that PictureGoneBytes knows there is an image to delete.
    view.kittyPlaced = true;
    return CursorTo(layout.top, layout.left) + KittyWholePicture(frame, layout.scale, error);
  }
  const PixelBand whole{0, 0, PictureWidth * layout.scale, PictureHeight * layout.scale};
  return CursorTo(layout.top, layout.left) + SixelPicture(frame, layout.scale, whole);
}

std::string BandPicture(const PixelView& view, const PixelFrame& frame, PixelBand changed,
                        std::string& error) {
  const PictureLayout& layout = view.layout;
  const PixelBand band = GrowToCells(changed, layout.scale, layout.cellWidth, layout.cellHeight);
  if (view.protocol == PixelProtocol::Kitty) {
    return KittyBandPicture(frame, layout.scale, band, error);
  }
  // GrowToCells put the band's corner on a cell border, so these divisions are exact. Sixel data
  // is drawn from the cursor, whereas kitty takes the offset in its command.
  return CursorTo(layout.top + band.y / layout.cellHeight,
                  layout.left + band.x / layout.cellWidth) +
         SixelPicture(frame, layout.scale, band);
}

}  // namespace

PictureLayout FitPicture(int cellWidth, int cellHeight, int largestWidth, int largestHeight,
                         int rows, int columns) {
  PictureLayout layout;
  if (cellWidth <= 0 || cellHeight <= 0) return layout;
  // With 8 x 16 cells, scale 2 needs 160 columns and 42 rows plus the status row. A terminal of 50
  // x 200 stops at scale 3, which needs 240 columns, and gets scale 2 at top 3, left 20.
  for (int scale = 1;; ++scale) {
    const int width = PictureWidth * scale;
    const int height = PictureHeight * scale;
    // A largestWidth of 0 switches off both limits, the height's too.
    const bool allowed = largestWidth <= 0 || (width <= largestWidth && height <= largestHeight);
    // One row more for the status row.
    const bool fits = CellsFor(width, cellWidth) <= columns &&
                      CellsFor(height, cellHeight) + 1 <= rows && columns >= MaxTextColumns;
    if (!allowed || !fits) break;
    layout.scale = scale;
  }
  // The other fields stay 0, so all layouts that do not fit compare equal.
  if (layout.scale == 0) return layout;
  layout.cellWidth = cellWidth;
  layout.cellHeight = cellHeight;
  layout.rows = CellsFor(PictureHeight * layout.scale, cellHeight);
  layout.columns = CellsFor(PictureWidth * layout.scale, cellWidth);
  layout.top = (rows - layout.rows - 1) / 2;
  layout.left = (columns - layout.columns) / 2;
  return layout;
}

void TakeCellSize(PixelView& view, int fd) {
  winsize size{};
  // Terminals may report 0 pixels here; the cell size already in answers then stays.
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 &&
      size.ws_col > 0 && size.ws_row > 0) {
    // The window's size follows font changes and resizes; the answer is only the start's.
    view.answers.cellWidth = size.ws_xpixel / size.ws_col;
    view.answers.cellHeight = size.ws_ypixel / size.ws_row;
  }
}

bool PictureFits(PixelView& view, int rows, int columns) {
  if (view.protocol == PixelProtocol::None) return false;
  const TerminalAnswers& answers = view.answers;
  const PictureLayout layout =
      FitPicture(answers.cellWidth, answers.cellHeight, answers.largestWidth, answers.largestHeight,
                 rows, columns);
  // At another scale, place or cell size the old picture is no basis for a band, so the next one
  // goes whole.
  if (!(layout == view.layout)) view.shown.reset();
  view.layout = layout;
  return layout.scale > 0;
}

void DrawStatusRow(const PixelView& view, const TerminalLook& look, const ConsoleModel& model) {
  const int row = view.layout.top + view.layout.rows;
  // The picture can be narrower than the text, which makes this offset negative; FitPicture's
  // demand for MaxTextColumns columns keeps the start from falling below column 0.
  const int left = view.layout.left + (view.layout.columns - MaxTextColumns) / 2;
  // The whole row uses the background of attribute 0; only the foreground comes from each cell.
  const int background = ColourOfAttribute(look, model, 0);
  for (int column = 0; column < MaxTextColumns; ++column) {
    const Cell& cell = model.text.cells[StatusRow][column];
    const int foreground = ColourOfAttribute(look, model, AttributeForeground(cell.attribute));
    const char32_t glyph = cell.character == 0 || cell.character == 255
                               ? U' '
                               : TerminalGlyph(cell.character, look.utf8);
    PutGlyph(look, row, left + column, glyph, foreground, background, A_NORMAL);
  }
}

std::string PictureBytes(PixelView& view, const ConsoleModel& model, bool whole,
                         std::string& error) {
  PixelFrame frame = TakePixelFrame(model);
  // A palette change recolours pixels whose numbers stay the same, which ChangedBand would miss.
  if (view.shown.has_value() && !SamePalette(*view.shown, frame)) whole = true;
  std::string picture;
  if (whole || !view.shown.has_value()) {
    picture = WholePicture(view, frame, error);
  } else {
    const PixelBand changed = ChangedBand(*view.shown, frame);
    if (changed.Empty()) return {};
    picture = BandPicture(view, frame, changed, error);
  }
  if (picture.empty()) {
    // With the old frame forgotten, the next call sends the whole picture again.
    view.shown.reset();
    return {};
  }
  // The next band is measured against this frame, so the caller has to write the returned bytes
  // out.
  view.shown = std::move(frame);
  return "\0337" + picture + "\0338";
}

// Forgets the frame under either protocol, but returns bytes only for a placed kitty image, and
// only once.
std::string PictureGoneBytes(PixelView& view) {
  view.shown.reset();
  if (!view.kittyPlaced) return {};
  view.kittyPlaced = false;
  return KittyPictureGone();
}
