// Where the 640 x 350 frame goes in the window: shown at 4:3, each frame row a whole number of
// device rows when the drawable is big enough, centred with black bars around it.
#pragma once

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool sharp = false;  // each frame row is k whole device rows, and 4:3 is wider than the frame
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The fewest device rows per frame row for a sharp picture: with two, the 4:3 width (933) is
// wider than the frame, so no column of the frame is lost.
inline constexpr int FewestSharpRows = 2;

// The width of a 4:3 picture `height` device rows tall, to the nearest device pixel.
int FourThirdsWidth(int height);

// The picture for a drawable of that many device pixels: the largest sharp one (350 k rows,
// k >= 2) that fits; a drawable too small for that gets the largest 4:3 picture that fits, its
// rows uneven (or averaged, when smaller than the frame). Centred; an empty drawable gives an
// empty picture.
PictureRect PlacePicture(int drawableWidth, int drawableHeight);

// The first window for a desktop of that size: the largest sharp picture within 70% of each
// side, or the largest 4:3 window within them when not even the smallest sharp one fits.
WindowSize FirstWindowSize(int desktopWidth, int desktopHeight);
