// The scaling rules of the window: whole device rows per frame row and a 4:3 width.
#include "console/window/view_scale.h"

#include <algorithm>
#include <cmath>

#include "console/host/raster.h"

namespace {

constexpr double FirstWindowShare = 0.7;

// The largest 4:3 rectangle within the given one.
WindowSize LargestFourThirds(int width, int height) {
  // Rounding the height down keeps the width derived from it within the given one: 1002 wide gives
  // 751 rows, then 1001 columns.
  const int fittingHeight = std::min(height, static_cast<int>(std::floor(width * 3.0 / 4.0)));
  return {FourThirdsWidth(fittingHeight), fittingHeight};
}

// The most device rows per frame row whose picture fits, or 0.
int SharpRowsFitting(int width, int height) {
  // Height sets the upper bound and the loop lowers it until the width fits too: 1300 x 1100
  // starts at 3 rows, whose 1400 columns are too wide, and ends at 2 with 933.
  int rows = height / FrameHeight;
  while (rows >= FewestSharpRows && FourThirdsWidth(rows * FrameHeight) > width) --rows;
  return rows >= FewestSharpRows ? rows : 0;
}

}  // namespace

int FourThirdsWidth(int height) { return static_cast<int>(std::lround(height * 4.0 / 3.0)); }

PictureRect PlacePicture(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  PictureRect picture;
  const int rows = SharpRowsFitting(drawableWidth, drawableHeight);
  if (rows > 0) {
    picture.height = rows * FrameHeight;
    picture.width = FourThirdsWidth(picture.height);
    picture.sharp = true;
  } else {
    // `sharp` stays false here; 800 x 600 holds only one whole row per frame row, so the picture
    // fills it.
    const WindowSize fitting = LargestFourThirds(drawableWidth, drawableHeight);
    picture.width = fitting.width;
    picture.height = fitting.height;
  }
  // An odd remainder leaves the extra pixel on the right or bottom.
  picture.x = (drawableWidth - picture.width) / 2;
  picture.y = (drawableHeight - picture.height) / 2;
  return picture;
}

WindowSize FirstWindowSize(int desktopWidth, int desktopHeight) {
  const int width = static_cast<int>(desktopWidth * FirstWindowShare);
  const int height = static_cast<int>(desktopHeight * FirstWindowShare);
  // A 1920 x 1080 desktop allows about 1344 x 756, hence 933 x 700.
  const int rows = SharpRowsFitting(width, height);
  if (rows > 0) return {FourThirdsWidth(rows * FrameHeight), rows * FrameHeight};
  const WindowSize fitting = LargestFourThirds(width, height);
  // Neither side may reach zero, however small the desktop.
  return {std::max(fitting.width, 1), std::max(fitting.height, 1)};
}
