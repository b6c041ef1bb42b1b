// The board through kitty's graphics protocol: a PNG of 16 palette colours, image 1 placed
// once and its band of pixels written over in place afterwards.
#pragma once

#include <string>

#include "console/terminal/pixel_frame.h"

// The whole picture of `frame` at `scale` as image 1, put at the cursor in place of any image
// 1 before it. Empty with `error` when the PNG cannot be made.
std::string KittyWholePicture(const PixelFrame& frame, int scale, std::string& error);

// `band` of `frame` at `scale` written over the same pixels of image 1.
std::string KittyBandPicture(const PixelFrame& frame, int scale, PixelBand band,
                             std::string& error);

// Takes image 1 off the screen and out of the terminal's memory.
std::string KittyPictureGone();

// The PNG of `band` of `frame` at `scale` (4-bit palette); empty with `error` on failure.
std::string PalettePng(const PixelFrame& frame, int scale, PixelBand band, std::string& error);

// `bytes` in base64 with padding.
std::string Base64(const std::string& bytes);
