// The bytes of each picture update: the whole picture first and after a palette change, then
// only the changed band at its cell, nothing when nothing changed.
#include "console/terminal/pixel_view.h"

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/kitty_picture.h"
#include "console/terminal/sixel_picture.h"

namespace {

// Compares the bytes of picture updates with what the two encoders give for the same frame, on a
// board of sixteen vertical stripes 40 pixels wide. A view carries the layout that PictureFits
// works out and what PictureBytes remembers of the frame last sent, so an answer depends on the
// calls before it. The tests therefore fit the picture first, send it once, then change a pixel,
// the palette or the layout and look at the next answer.
ConsoleModel BoardModel() {
  ConsoleModel model;
  model.mode = ScreenMode::Graphics;
  model.graphics.palette = StandardPalette();
  for (std::size_t i = 0; i < model.graphics.pixels.size(); ++i) {
    model.graphics.pixels[i] = static_cast<std::uint8_t>(i % 640 / 40);
  }
  return model;
}

// The place follows from the cells: 1280 / 9 rounds up to 143 columns, and (150 - 143) / 2 leaves
// 3 to the left; 34 of the 39 rows above the status row leave 2 on top.
PixelView ViewOf(PixelProtocol protocol) {
  PixelView view;
  view.protocol = protocol;
  view.answers.cellWidth = 9;
  view.answers.cellHeight = 20;
  EXPECT_TRUE(PictureFits(view, 40, 150));  // 2x: 143 x 34 cells from (2, 3)
  EXPECT_EQ(view.layout.scale, 2);
  return view;
}

TEST(PixelView, FirstTheWholePictureThenTheBandAtItsCell) {
  for (const PixelProtocol protocol : {PixelProtocol::Sixel, PixelProtocol::Kitty}) {
    PixelView view = ViewOf(protocol);
    ConsoleModel model = BoardModel();
    std::string error;
    const std::string first = PictureBytes(view, model, false, error);
    const PixelFrame frame = TakePixelFrame(model);
    const PixelBand whole{0, 0, 1280, 672};
    const std::string wanted = protocol == PixelProtocol::Sixel
                                   ? SixelPicture(frame, 2, whole)
                                   : KittyWholePicture(frame, 2, error);
    // The cursor counts from 1, so row 2 and column 3 become 3;4. An octal escape takes at most
    // three digits: \0337 is ESC and then the digit 7.
    EXPECT_EQ(first, "\0337\033[3;4H" + wanted + "\0338");
    EXPECT_TRUE(PictureBytes(view, model, false, error).empty());
    // One pixel of row 100, column 300: the cell around it at 2x (600, 200 shown).
    model.graphics.pixels[100 * 640 + 300] = 15;
    const std::string band = PictureBytes(view, model, false, error);
    const PixelBand cell{594, 200, 9, 20};  // shown pixels 600-601 lie in cell 66 (594-602)
    const PixelFrame changed = TakePixelFrame(model);
    if (protocol == PixelProtocol::Sixel) {
      // The cell's row 200 / 20 = 10 and column 594 / 9 = 66 add to the picture's corner: 2 + 10 +
      // 1 = 13 and 3 + 66 + 1 = 70.
      EXPECT_EQ(band, "\0337\033[13;70H" + SixelPicture(changed, 2, cell) + "\0338");
    } else {
      EXPECT_EQ(band, "\0337" + KittyBandPicture(changed, 2, cell, error) + "\0338");
    }
    EXPECT_TRUE(error.empty());
  }
}

TEST(PixelView, PaletteChangesRequestsAndNewLayoutsSendItWhole) {
  PixelView view = ViewOf(PixelProtocol::Sixel);
  ConsoleModel model = BoardModel();
  std::string error;
  const std::string whole = PictureBytes(view, model, false, error);
  EXPECT_EQ(PictureBytes(view, model, true, error), whole);  // a redraw request
  model.graphics.palette[3] = 60;
  // No pixel differs here, only register 3, so the bytes cannot equal the first picture's; the
  // length tells a whole picture from an empty answer.
  EXPECT_GT(PictureBytes(view, model, false, error).size(), whole.size() / 2);
  EXPECT_TRUE(PictureFits(view, 30, 150));  // smaller: 1x
  EXPECT_EQ(view.layout.scale, 1);
  EXPECT_NE(PictureBytes(view, model, false, error).find("\"1;1;640;336"), std::string::npos);
  // The frame stays as last sent, so the whole picture can come again only because this call makes
  // the view forget it.
  PictureGoneBytes(view);
  EXPECT_NE(PictureBytes(view, model, false, error).find("\"1;1;640;336"), std::string::npos);
}

TEST(PixelView, OnlyKittyNeedsItsPictureTakenAway) {
  PixelView sixel = ViewOf(PixelProtocol::Sixel);
  PixelView kitty = ViewOf(PixelProtocol::Kitty);
  const ConsoleModel model = BoardModel();
  std::string error;
  PictureBytes(sixel, model, false, error);
  PictureBytes(kitty, model, false, error);
  EXPECT_EQ(PictureGoneBytes(sixel), "");
  EXPECT_EQ(PictureGoneBytes(kitty), KittyPictureGone());
  EXPECT_EQ(PictureGoneBytes(kitty), "");
}

}  // namespace
